// Number parsing and formatting that never depends on the process locale: the decimal separator is
// always a point. Parsing takes the whole text or nothing: no spaces around the number, no trailing
// characters; a single leading '+' is allowed. Values that overflow the type are refused; values too
// small for it read as zero.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::optional<int> parseInt(std::string_view text);
std::optional<std::int64_t> parseInt64(std::string_view text);
// Also reads "NaN", "Infinity", "-Infinity" (and "inf", "nan" in any case).
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);

// The shortest text that reads back to the same value ("0.1", "1e+20", "nan", "inf").
std::string formatDoubleShortest(double value);
std::string formatFloatShortest(float value);

// The default text form of a real number in the save files and display texts: rounded to 15 (double)
// or 7 (float) significant digits, halves away from zero; plain digits unless the decimal exponent is
// at least that digit count or below -4, then "1.5E+20" / "1E-05" form. No negative zero.
// NaN is "NaN", infinities "Infinity" and "-Infinity".
std::string formatDoubleGeneral(double value);
std::string formatFloatGeneral(float value);

// A fixed number of decimals ("12.50"), after first rounding to 15 (double) or 7 (float) significant
// digits, halves away from zero. Negative decimals count as 0.
std::string formatDoubleFixed(double value, int decimals);
std::string formatFloatFixed(float value, int decimals);

}  // namespace engine
