// SilencedStandardOutput.hpp - discards what is written to std::cout while it lives: every model
// buffer reports its time and size there.
#pragma once

#include <iostream>
#include <streambuf>

namespace kel::testing::alloc {

class SilencedStandardOutput {
public:
    SilencedStandardOutput()
        : mPrevious(std::cout.rdbuf(&mDiscard))
    {
    }
    ~SilencedStandardOutput() { std::cout.rdbuf(mPrevious); }
    SilencedStandardOutput(const SilencedStandardOutput&) = delete;
    SilencedStandardOutput& operator=(const SilencedStandardOutput&) = delete;

private:
    class Discard final : public std::streambuf {
    protected:
        int_type overflow(int_type c) override { return traits_type::not_eof(c); }
        std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
    };
    Discard mDiscard;
    std::streambuf* mPrevious;
};

} // namespace kel::testing::alloc
