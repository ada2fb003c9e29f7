// The lines the merge tests build their small logbooks from: a header, four entries in
// reading order and one more, as the writer writes them.
#pragma once

#include <string>

namespace odovo::merge::samples {

inline const std::string kHeader = "0000/00/00,km,EUR,liter,gas\r\n";
inline const std::string kA = "2024/01/05,012000,68.00,40.00,gas\r\n";
inline const std::string kB = "2024/01/10,012300,9.00,0.00,wash\r\n";
inline const std::string kC = "2024/01/19,012650,65.45,38.50,gas\r\n";
inline const std::string kD = "2024/02/02,013300,66.00,39.00,gas\r\n";
inline const std::string kE = "2024/02/20,013900,64.10,37.70,gas\r\n";
// Corrections of kB and kC: the same date and reading, other fields.
inline const std::string kB1 = "2024/01/10,012300,12.00,0.00,wash\r\n";
inline const std::string kB2 = "2024/01/10,012300,9.00,0.00,tyres\r\n";
inline const std::string kC1 = "2024/01/19,012650,65.45,36.50,gas\r\n";

}  // namespace odovo::merge::samples
