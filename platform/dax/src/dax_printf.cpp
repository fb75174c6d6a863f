// dax_printf.cpp
#include <dax/dax_printf.hpp>

#include <cstdarg>
#include <cstdio>

// Keeps the vprintf result before flushing, so a failed flush leaves the return value unchanged.
int dax_printf(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vprintf(format, arguments);
    va_end(arguments);
    std::fflush(stdout);
    return written;
}
