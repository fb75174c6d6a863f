// JsonScanner.cpp - checking a JSON text as it streams by.
#include "JsonScanner.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <utility>

namespace scene_session {

namespace {

// Bytes that stand for themselves inside a string: printable ASCII but the quote and backslash.
constexpr std::array<bool, 256> plainStringBytes = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) {
        plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    }
    return plain;
}();

bool isWhitespace(int c)
{
    return c <= ' ' && (c == ' ' || c == '\n' || c == '\r' || c == '\t');
}

bool isDigit(int c)
{
    return c >= '0' && c <= '9';
}

void appendUtf8(std::string& text, std::uint32_t code)
{
    if (code < 0x80) {
        text.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (code >> 6)));
        text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (code >> 12)));
        text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (code >> 18)));
        text.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

} // namespace

JsonScanner::JsonScanner(const std::string& text)
    : mPos(text.data())
    , mEnd(text.data() + text.size())
    , mBlockStart(mPos)
{
    skipByteOrderMark();
}

JsonScanner::JsonScanner(std::istream& stream)
    : mStream(&stream)
    , mBlock(std::make_unique<char[]>(blockSize))
{
    skipByteOrderMark();
}

bool JsonScanner::refill()
{
    if (mStream == nullptr) {
        return false;
    }
    mBefore = offset();
    mStream->read(mBlock.get(), static_cast<std::streamsize>(blockSize));
    if (mStream->bad()) {
        throw std::runtime_error("the model buffer cannot be read after byte " + std::to_string(mBefore));
    }
    mBlockStart = mPos = mBlock.get();
    mEnd = mPos + mStream->gcount();
    return mPos != mEnd;
}

// As the JSON library reads texts, a byte order mark may stand first.
void JsonScanner::skipByteOrderMark()
{
    if (peek() == 0xEF) {
        ++mPos;
        expect('\xBB');
        expect('\xBF');
    }
}

void JsonScanner::expectEnd()
{
    skipWhitespace();
    if (peek() != -1) {
        fail("text after the document");
    }
}

std::size_t JsonScanner::sizeOfValue()
{
    switch (peek()) {
    case '[': return elements([this](std::size_t) { skipValue(); });
    case '{': {
        std::set<std::string> names;
        members([&](const std::string& name) {
            names.insert(name);
            skipValue();
        });
        return names.size();
    }
    case 'n': literal("null"); return 0;
    default: skipValue(); return 1;
    }
}

void JsonScanner::skipValue()
{
    mOpen.clear();
    for (;;) {
        skipWhitespace();
        switch (peek()) {
        case '{':
            if (opens('}')) {
                memberName();
                continue;
            }
            break;
        case '[':
            if (opens(']')) {
                continue;
            }
            break;
        case '"': string(nullptr); break;
        case 't': literal("true"); break;
        case 'f': literal("false"); break;
        case 'n': literal("null"); break;
        case -1: fail("the text ends where a value was expected");
        default:
            if (peek() != '-' && !isDigit(peek())) {
                fail("a value was expected");
            }
            number(nullptr);
        }
        // A value has ended: close what it ends, then go on to the next value, if any.
        while (!mOpen.empty() && closeOrNext(mOpen.back())) {
            mOpen.pop_back();
        }
        if (mOpen.empty()) {
            return;
        }
        if (mOpen.back() == '}') {
            memberName();
        }
    }
}

// At an opening bracket in a passed-over value: passes over it, and true when the array or object
// holds something (its closing bracket `close` is then kept open), false when it is empty (its
// closing bracket is passed over too).
bool JsonScanner::opens(char close)
{
    ++mPos;
    skipWhitespace();
    if (peek() == static_cast<unsigned char>(close)) {
        ++mPos;
        return false;
    }
    mOpen.push_back(close);
    return true;
}

// After a value in an array or object: true for its closing bracket `close`, false for a
// comma (another value follows). Either is passed over.
bool JsonScanner::closeOrNext(char close)
{
    skipWhitespace();
    const int next = peek();
    if (next != ',' && next != static_cast<unsigned char>(close)) {
        fail(next < 0 ? "the text ends inside an array or object" : std::string("expected ',' or '") + close + "'");
    }
    ++mPos;
    return next == close;
}

// A member's name and its colon, in a passed-over object.
void JsonScanner::memberName()
{
    skipWhitespace();
    string(nullptr);
    skipWhitespace();
    expect(':');
}

// The tokens.

void JsonScanner::skipWhitespace()
{
    while (isWhitespace(peek())) {
        ++mPos;
    }
}

void JsonScanner::expect(char wanted)
{
    if (peek() != static_cast<unsigned char>(wanted)) {
        failExpecting(wanted);
    }
    ++mPos;
}

void JsonScanner::failExpecting(char wanted)
{
    fail(peek() < 0 ? std::string("the text ends where '") + wanted + "' was expected"
                    : std::string("expected '") + wanted + "'");
}

void JsonScanner::literal(const char* word)
{
    for (const char* c = word; *c != '\0'; ++c) {
        if (peek() != static_cast<unsigned char>(*c)) {
            fail(std::string("expected '") + word + "'");
        }
        ++mPos;
    }
}

// A number: -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?; its text goes to `text`
// when given. As the JSON library does, a number too large for a double is refused: one
// below 10^300 cannot be, and only a larger one is converted to tell.
void JsonScanner::number(std::string* text)
{
    const char* const begin = mPos;
    const NumberScan scan = scanNumber(begin, mEnd);
    if (text == nullptr && scan.stop != mEnd && !scan.needsDigit && scan.integerDigits + scan.exponent <= 300) {
        mPos = scan.stop;
        return;
    }
    numberWithCare(text, scan);
}

// What number() leaves: a number whose text is wanted, that may go on in the next block, that
// breaks off, or that may be too large.
void JsonScanner::numberWithCare(std::string* text, NumberScan scan)
{
    const char* begin = mPos;
    std::string gathered;
    if (scan.stop == mEnd) {
        // The number may go on in the next block: its bytes are gathered and scanned again.
        gathered.assign(begin, scan.stop);
        mPos = scan.stop;
        for (int c = peek(); isDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; c = peek()) {
            gathered.push_back(static_cast<char>(c));
            ++mPos;
        }
        begin = gathered.data();
        scan = scanNumber(begin, begin + gathered.size());
        if (scan.needsDigit || scan.stop != begin + gathered.size()) {
            fail("a number is malformed");
        }
    } else {
        mPos = scan.stop;
        if (scan.needsDigit) {
            fail("a digit was expected in a number");
        }
    }
    std::string number(begin, scan.stop);
    if (scan.integerDigits + scan.exponent > 300 && std::isinf(std::strtod(number.c_str(), nullptr))) {
        fail("a number too large for a double");
    }
    if (text != nullptr) {
        *text = std::move(number);
    }
}

// The number that starts at `pos`, up to `end` at most.
JsonScanner::NumberScan JsonScanner::scanNumber(const char* pos, const char* const end)
{
    NumberScan scan{end, false, 1, 0};
    const auto digits = [&]() -> long {
        const char* const first = pos;
        while (pos != end && isDigit(static_cast<unsigned char>(*pos))) {
            ++pos;
        }
        scan.needsDigit = pos == first;
        return pos - first;
    };
    if (pos != end && *pos == '-') {
        ++pos;
    }
    if (pos != end && *pos == '0') {
        ++pos;
    } else if (scan.integerDigits = digits(); scan.needsDigit) {
        scan.stop = pos;
        return scan;
    }
    if (pos != end && *pos == '.') {
        ++pos;
        if (digits(), scan.needsDigit) {
            scan.stop = pos;
            return scan;
        }
    }
    if (pos != end && (*pos == 'e' || *pos == 'E')) {
        ++pos;
        if (pos != end && (*pos == '+' || *pos == '-')) {
            ++pos;
        }
        const char* const first = pos;
        if (digits(), scan.needsDigit) {
            scan.stop = pos;
            return scan;
        }
        for (const char* digit = first; digit != pos; ++digit) {
            scan.exponent = std::min(scan.exponent * 10 + (*digit - '0'), 100000L);
        }
        if (first[-1] == '-') {
            scan.exponent = -scan.exponent;
        }
    }
    scan.stop = pos;
    return scan;
}

// A string; its text, escapes decoded, goes to `decoded` when given.
void JsonScanner::string(std::string* decoded)
{
    expect('"');
    for (;;) {
        const char* const start = mPos;
        const char* pos = start;
        while (pos != mEnd && plainStringBytes[static_cast<unsigned char>(*pos)]) {
            ++pos;
        }
        if (decoded != nullptr) {
            decoded->append(start, pos);
        }
        mPos = pos;
        const int c = peek();
        if (c >= 0 && plainStringBytes[static_cast<std::size_t>(c)]) {
            continue; // the block ended; the next one goes on
        }
        if (c == '"') {
            ++mPos;
            return;
        }
        if (c == '\\') {
            ++mPos;
            escape(decoded);
        } else if (c >= 0x80) {
            utf8Sequence(decoded);
        } else if (c >= 0) {
            fail("a control character in a string");
        } else {
            fail("the text ends inside a string");
        }
    }
}

void JsonScanner::escape(std::string* decoded)
{
    const int c = peek();
    if (c < 0) {
        fail("the text ends inside a string");
    }
    ++mPos;
    char plain = 0;
    switch (c) {
    case '"': plain = '"'; break;
    case '\\': plain = '\\'; break;
    case '/': plain = '/'; break;
    case 'b': plain = '\b'; break;
    case 'f': plain = '\f'; break;
    case 'n': plain = '\n'; break;
    case 'r': plain = '\r'; break;
    case 't': plain = '\t'; break;
    case 'u': {
        std::uint32_t code = hexQuad();
        if (code >= 0xDC00 && code <= 0xDFFF) {
            fail("a low surrogate escape without a high one before it");
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (peek() != '\\') {
                fail("a high surrogate escape without a low one after it");
            }
            ++mPos;
            if (peek() != 'u') {
                fail("a high surrogate escape without a low one after it");
            }
            ++mPos;
            const std::uint32_t low = hexQuad();
            if (low < 0xDC00 || low > 0xDFFF) {
                fail("a high surrogate escape without a low one after it");
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        if (decoded != nullptr) {
            appendUtf8(*decoded, code);
        }
        return;
    }
    default: fail("an unknown escape in a string");
    }
    if (decoded != nullptr) {
        decoded->push_back(plain);
    }
}

std::uint32_t JsonScanner::hexQuad()
{
    std::uint32_t code = 0;
    for (int i = 0; i < 4; ++i) {
        const int c = peek();
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) {
            fail("four hexadecimal digits were expected after \\u");
        }
        ++mPos;
        code = code * 16 + static_cast<std::uint32_t>(digit);
    }
    return code;
}

// A well-formed UTF-8 sequence of two to four bytes (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF), starting at the current byte.
void JsonScanner::utf8Sequence(std::string* decoded)
{
    const int lead = peek();
    int continuations = 0;
    int low = 0x80;
    int high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        fail("a string is not UTF-8");
    }
    if (decoded != nullptr) {
        decoded->push_back(static_cast<char>(lead));
    }
    ++mPos;
    for (int i = 0; i < continuations; ++i) {
        const int c = peek();
        if (c < low || c > high) {
            fail("a string is not UTF-8");
        }
        if (decoded != nullptr) {
            decoded->push_back(static_cast<char>(c));
        }
        ++mPos;
        low = 0x80;
        high = 0xBF;
    }
}

void JsonScanner::fail(const std::string& what) const
{
    throw std::runtime_error("the model buffer is not JSON: " + what + " at byte " + std::to_string(offset()));
}

} // namespace scene_session
