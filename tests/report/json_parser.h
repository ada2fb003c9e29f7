// A small strict JSON reader for the report's tests: objects keep their members' order,
// numbers keep their text so that floats can be read back exactly.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace odovo::testing {

struct Json {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool boolean = false;
    std::string text;  // a number's digits, or a string's UTF-8 content
    std::vector<Json> items;
    std::vector<std::pair<std::string, Json>> members;

    const Json& operator[](const std::string& key) const {
        for (const auto& [name, value] : members) {
            if (name == key) return value;
        }
        throw std::runtime_error("no member " + key);
    }
    std::vector<std::string> keys() const {
        std::vector<std::string> names;
        for (const auto& member : members) names.push_back(member.first);
        return names;
    }
};

// Throws std::runtime_error on anything that is not exactly one JSON value.
Json parseJson(const std::string& text);

}  // namespace odovo::testing
