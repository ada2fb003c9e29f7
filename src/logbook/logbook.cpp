#include "logbook/logbook.h"

namespace odovo {

void Logbook::append(std::unique_ptr<LogEntry> owned) {
    LogEntry* entry = owned.release();
    entry->next = nullptr;
    entry->prev = tail;
    if (tail != nullptr) {
        tail->next = entry;
    } else {
        head = entry;
    }
    tail = entry;
    ++count;
}

std::int32_t Logbook::insertByOdometer(std::unique_ptr<LogEntry> owned) {
    LogEntry* entry = owned.release();
    entry->next = nullptr;
    entry->prev = nullptr;
    if (tail == nullptr) {
        head = tail = entry;
        count = 1;
        return 0;
    }
    LogEntry* at = tail;
    std::int32_t position = count;
    while (at != nullptr && unsignedOdometer(*at) > unsignedOdometer(*entry)) {
        at = at->prev;
        --position;
    }
    if (at != nullptr) {
        entry->prev = at;
        entry->next = at->next;
        if (at->next != nullptr) {
            at->next->prev = entry;
        } else {
            tail = entry;
        }
        at->next = entry;
    } else {
        entry->next = head;
        head->prev = entry;
        head = entry;
    }
    ++count;
    return position;
}

void Logbook::unlink(LogEntry* entry) {
    if (entry->prev != nullptr) {
        entry->prev->next = entry->next;
    } else {
        head = entry->next;
    }
    if (entry->next != nullptr) {
        entry->next->prev = entry->prev;
    } else {
        tail = entry->prev;
    }
    if (selected == entry) {
        selected = nullptr;
    }
    delete entry;
    --count;
}

void Logbook::clear() {
    LogEntry* entry = head;
    while (entry != nullptr) {
        LogEntry* next = entry->next;
        delete entry;
        entry = next;
    }
    head = tail = selected = nullptr;
    count = 0;
}

LogEntry* Logbook::entryAt(std::int32_t n) const {
    LogEntry* entry = head;
    for (std::int32_t i = 0; i < n && entry != nullptr; ++i) {
        entry = entry->next;
    }
    return entry;
}

LogEntry* nearestTrackedEntry(LogEntry* entry) {
    while (entry != nullptr && entry->sequence == 0) {
        entry = entry->prev;
    }
    return entry;
}

const LogEntry* nearestTrackedEntry(const LogEntry* entry) {
    return nearestTrackedEntry(const_cast<LogEntry*>(entry));
}

}  // namespace odovo
