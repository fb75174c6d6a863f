// JsonScanner.hpp - a JSON text read once from its start to its end, checked as it goes.
//
// The text (RFC 8259, in UTF-8) comes from a string or a stream, a block at a time, and is never
// held whole: a reader follows the values it wants through members() and elements() and passes
// over the others with skipValue(), which checks them without building anything. Whatever is not
// JSON raises std::runtime_error ("the model buffer is not JSON: ... at byte N"). As the JSON
// library reads texts, a byte order mark may stand first, and a number too large for a double is
// refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>

namespace scene_session {

class JsonScanner {
public:
    // Reads `text`, which must outlive the scanner.
    explicit JsonScanner(const std::string& text);
    // Reads the stream from where it stands to its end.
    explicit JsonScanner(std::istream& stream);

    // The next byte, or -1 at the end of the text.
    int peek()
    {
        if (mPos == mEnd && !refill()) {
            return -1;
        }
        return static_cast<unsigned char>(*mPos);
    }

    // How many bytes of the text lie before the current one.
    [[nodiscard]] std::size_t offset() const { return mBefore + static_cast<std::size_t>(mPos - mBlockStart); }

    void skipWhitespace();
    // Raises unless the text ends here (after whitespace).
    void expectEnd();

    // The value that starts here (after whitespace), checked and passed over. Nested arrays and
    // objects are followed on a stack of their closing brackets, not by recursion, so no depth of
    // nesting exhausts the call stack.
    void skipValue();
    // The same, and the value's size as a document counts it: its number of elements (array) or
    // of distinct member names (object), 0 for null and 1 for any other value.
    std::size_t sizeOfValue();
    // A number that starts here; its text goes to `text` when given.
    void number(std::string* text);

    // An array or object that starts here: `onElement(index)` and `onMember(name)` read each value
    // (each starts after whitespace). elements() returns the number of elements.

    template <class OnElement>
    std::size_t elements(OnElement&& onElement)
    {
        expect('[');
        skipWhitespace();
        if (peek() == ']') {
            ++mPos;
            return 0;
        }
        std::size_t count = 0;
        for (;;) {
            skipWhitespace();
            onElement(count++);
            if (closeOrNext(']')) {
                return count;
            }
        }
    }

    template <class OnMember>
    void members(OnMember&& onMember)
    {
        expect('{');
        skipWhitespace();
        if (peek() == '}') {
            ++mPos;
            return;
        }
        std::string name;
        for (;;) {
            skipWhitespace();
            name.clear();
            string(&name);
            skipWhitespace();
            expect(':');
            skipWhitespace();
            onMember(name);
            if (closeOrNext('}')) {
                return;
            }
        }
    }

private:
    static constexpr std::size_t blockSize = std::size_t{1} << 20;

    struct NumberScan {
        const char* stop;   // the first byte after the number, or where it breaks off
        bool needsDigit;    // it breaks off where a digit must come
        long integerDigits; // digits before the point (1 for a leading 0)
        long exponent;      // its value, up to a bound
    };

    bool refill();
    void skipByteOrderMark();
    // After a value in an array or object: true for its closing bracket `close`, false for a
    // comma (another value follows). Either is passed over.
    bool opens(char close);
    bool closeOrNext(char close);
    void memberName();
    void expect(char wanted);
    [[noreturn]] void failExpecting(char wanted);
    void literal(const char* word);
    void numberWithCare(std::string* text, NumberScan scan);
    static NumberScan scanNumber(const char* pos, const char* end);
    // A string that starts here; its text, escapes decoded, goes to `decoded` when given.
    void string(std::string* decoded);
    void escape(std::string* decoded);
    std::uint32_t hexQuad();
    void utf8Sequence(std::string* decoded);
    [[noreturn]] void fail(const std::string& what) const;

    const char* mPos = nullptr;
    const char* mEnd = nullptr;
    const char* mBlockStart = nullptr;
    std::size_t mBefore = 0;
    std::istream* mStream = nullptr;
    std::unique_ptr<char[]> mBlock;
    std::string mOpen; // the closing brackets of the arrays and objects open in skipValue()
};

} // namespace scene_session
