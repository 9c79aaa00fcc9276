#pragma once

#include <QStringView>
#include <cstdint>
#include <optional>

// Reads a text as a 32-bit integer the way the board's Ready rule needs: leading
// blanks, an optional sign, then decimal digits, or hexadecimal digits after "$",
// "x" or "0x" (either case of x), and nothing after them. Decimal values must fit
// a signed 32-bit integer; hexadecimal ones are taken as 32 bits, up to
// $FFFFFFFF (which reads as -1). "" and "0x" do not convert.
std::optional<std::int32_t> StrToInt(QStringView text);
