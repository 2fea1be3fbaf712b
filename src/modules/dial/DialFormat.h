#pragma once
// The dial formats stored with every phone number: a 16-bit code 0 to 7
// that says how the number is dialled from where the user sits. Every
// dialog that offers a format lists these captions in code order, the item
// data being the code.
#include <QString>

#include <cstdint>

enum DialFormat : std::uint16_t {
    kDialFormatNone = 0,            // decide from the number and the settings
    kDialFormatCountryNumber = 1,   // stored with its area code
    kDialFormatLocal = 2,
    kDialFormatAreaLocal = 3,       // always long distance
    kDialFormatCountryLocal = 4,
    kDialFormatInternational = 5,
    kDialFormatNumber = 6,          // as stored, nothing added
    kDialFormatExtension = 7,       // the last digits only
};

inline constexpr int DIAL_FORMAT_COUNT = 8;
inline constexpr const char* kDialFormatNames[DIAL_FORMAT_COUNT] = {
    "None", "Country Code + Number", "Local", "Area Code + Local",
    "Country Code + Local", "International", "Number", "Extension (last digits)",
};

class ComboBox;
// Fills a drop-down list with the eight captions, item data the code.
void FillDialFormatList(ComboBox& list);
// Selects the item of the code, else the first one.
void SelectDialFormat(ComboBox& list, std::uint16_t code);
