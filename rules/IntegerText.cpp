/*
 * Parses text as a signed 32-bit integer. It skips spaces, reads one sign and detects a
 * hexadecimal prefix. It then builds the number in a 64-bit value and gives up on the first
 * character outside the base or as soon as the value passes the limit.
 */
#include "rules/IntegerText.h"

namespace
{

int HexValue(QChar character)
{
    const char16_t c = character.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace

std::optional<std::int32_t> StrToInt(QStringView text)
{
    qsizetype at = 0;
    // Only the space character is skipped; a tab, or a space after the digits, fails the digit
    // loop.
    while (at < text.size() && text[at] == u' ')
        ++at;

    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
        negative = text[at] == u'-';
        ++at;
    }

    const QStringView rest = text.mid(at);
    qsizetype prefix = 0;
    // The sign is read before the prefix, so "-$10" gives -16.
    if (rest.startsWith(u'$') || rest.startsWith(u'x') || rest.startsWith(u'X'))
        prefix = 1;
    else if (rest.startsWith(u"0x") || rest.startsWith(u"0X"))
        prefix = 2;

    const QStringView digits = rest.mid(prefix);
    if (digits.isEmpty())
        return std::nullopt;

    std::uint64_t value = 0;
    if (prefix > 0) {
        for (const QChar digit : digits) {
            const int nibble = HexValue(digit);
            if (nibble < 0)
                return std::nullopt;
            value = value * 16 + std::uint64_t(nibble);
            // Checking after each digit keeps value below 16 × 2^32, well inside 64 bits.
            if (value > 0xFFFFFFFFu)
                return std::nullopt;
        }
        const auto bits = std::uint32_t(value);
        // A negative hex value wraps in 32 bits: "-$1" gives 0xFFFFFFFF, which reads as -1.
        return std::int32_t(negative ? 0u - bits : bits);
    }

    // The negative limit is one higher so that "-2147483648" fits, while "2147483648" fails at its
    // last digit.
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    for (const QChar digit : digits) {
        if (digit < u'0' || digit > u'9')
            return std::nullopt;
        value = value * 10 + std::uint64_t(digit.unicode() - u'0');
        if (value > limit)
            return std::nullopt;
    }
    return negative ? std::int32_t(-std::int64_t(value)) : std::int32_t(value);
}
