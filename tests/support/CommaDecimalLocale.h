#pragma once

#include <locale>
#include <string>

namespace qgtest
{
// For its lifetime, the process-wide C++ locale writes numbers as a German host's does: a
// decimal comma and dots between thousands. The locale before it comes back afterwards.
class CommaDecimalLocale
{
public:
    CommaDecimalLocale() : previous (std::locale::global (std::locale (std::locale::classic(), new Punctuation))) {}
    ~CommaDecimalLocale() { std::locale::global (previous); }

    CommaDecimalLocale (const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator= (const CommaDecimalLocale&) = delete;

private:
    struct Punctuation : std::numpunct<char>
    {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };

    std::locale previous;
};
} // namespace qgtest
