#pragma once
// The radio group of the two duplicate dialogs: 10494 "Don't check", 10495
// "Show all", 10496 "Skip all", read from and written to the [Database] keys.
class Dialog;

namespace DuplicateOptions {
inline constexpr unsigned kDontCheck = 10494;
inline constexpr unsigned kShowAll = 10495;
inline constexpr unsigned kSkipAll = 10496;
inline constexpr unsigned kAdd = 100;
inline constexpr unsigned kDontAdd = 165;

// Checks the button of the stored settings.
void Load(Dialog& dialog);
// Stores the chosen button: CheckDuplicates 1 unless 10494, SkipDuplicates 1 exactly for 10496.
void Store(Dialog& dialog);
}  // namespace DuplicateOptions
