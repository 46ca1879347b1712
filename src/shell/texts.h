#pragma once
#include <cstdint>
#include <string>

namespace quenlor::shell {

constexpr uint32_t kGestBackColor = 0xC0E0FF;    // blue-green-red
constexpr uint32_t kNoticeBackColor = 0xD0FFFF;  // pale yellow, the result notice

// The limits sheet of "limiti", lines joined by CR LF (Windows-1252).
std::string limitsSheet();

}  // namespace quenlor::shell
