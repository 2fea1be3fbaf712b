#pragma once
// The string table. Texts are kept by id in resources/strings.txt and in one
// file per module under resources/strings/, which the build compiles in; a
// missing id reads as the empty text.
#include <QString>

QString LoadResString(unsigned id);                        // at most 255 characters
QString LoadResStringSized(int capacity, unsigned id);     // at most capacity - 1 characters
bool HasResString(unsigned id);

// printf-style formatting of a string-table text; the result is at most 511
// characters, like every formatted text of the program.
QString FormatResString(unsigned id, ...);
QString FormatResStringV(unsigned id, va_list args);
