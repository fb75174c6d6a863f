// dax_printf.hpp - the product family's console output.
#pragma once

// printf to standard output, flushed before it returns; returns what std::vprintf returns.
int dax_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
