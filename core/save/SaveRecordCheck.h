// Checks of a record just read from a save file: a value that cannot be right is replaced by its
// new-game value and a warning names the file, the member and what was wrong.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text of a stored moment that means "never" (and of a zero amount).
inline const std::string kSavedZero = "0";

class SaveRecordCheck {
public:
    explicit SaveRecordCheck(std::string fileName) : fileName_(std::move(fileName)) {}

    void Warn(std::string_view member, std::string_view problem) const;

    // value < min: the fallback.
    void AtLeast(std::string_view member, int& value, int min, int fallback) const;
    void InRange(std::string_view member, int& value, int min, int max, int fallback) const;
    // Outside min..max: the nearer bound, with a warning.
    void Clamp(std::string_view member, int& value, int min, int max) const;
    void AtLeast(std::string_view member, double& value, double min, double fallback) const;
    // A list that must hold exactly `size` entries.
    template <class T>
    bool Size(std::string_view member, std::vector<T>& list, size_t size,
              const std::vector<T>& fallback) const {
        if (list.size() == size) return true;
        Warn(member, "holds " + std::to_string(list.size()) + " entries instead of " + std::to_string(size));
        list = fallback;
        return false;
    }
    // A stored moment: decimal text of a 64-bit number ("0" for never; "" too when `emptyMeansNever`).
    void Moment(std::string_view member, std::string& text, bool emptyMeansNever,
                std::string_view fallback) const;
    // Money text: a finite number, not below zero, else the fallback; a missing or null value reads as "0".
    void MoneyText(std::string_view member, std::optional<std::string>& text,
                   const std::string& fallback) const;

    // The amount a money text stands for. Money is saved with 15 digits, so the largest amount's text
    // ("1.79769313486232E+308") lies a hair above the largest double: it reads as the largest double.
    static std::optional<double> Amount(std::string_view text);

private:
    std::string fileName_;
};
