#pragma once
// A field of an open table: its number, name, label, the kind it stores and
// the kind it is shown as, its widths and the formatter that turns its value
// into text. Descriptors point to formatters and never delete them.
#include "db/FieldKind.h"
#include "db/PXObj.h"
#include "platform/dbengine/DbTypes.h"

#include <QString>

#include <cstdint>

class FieldFmtr;
class Record;
class Volume;

class FieldDesc : public PXObj {
public:
    static constexpr int kMaxName = 25;   // characters of a name and of a label

    // From the engine's descriptor; an unknown type or BLOB subtype is an internal error.
    FieldDesc(Volume& volume, std::uint16_t number, const DbFieldDesc& desc);

    Volume& GetVolume() const { return *m_volume; }
    std::uint16_t GetNumber() const { return m_number; }
    std::uint16_t GetStorageKind() const { return m_storageKind; }
    std::uint16_t GetLength() const { return m_length; }
    QString GetName() const { return m_name; }
    std::uint16_t GetDisplayKind() const { return m_displayKind; }
    std::uint16_t GetDisplayWidth() const { return m_displayWidth; }
    void SetDisplayWidth(std::uint16_t width) { m_displayWidth = width; }
    QString GetLabel() const { return m_label; }
    void SetLabel(const QString& text);
    // The label when set, else the name.
    QString GetDisplayName() const;
    bool IsVisible() const;
    // False for binary, OLE and graphic fields.
    bool IsDisplayable() const;
    bool IsBlob() const { return IsBlobKind(m_storageKind); }

    // The custom formatter; its kind becomes the display kind and a width
    // other than 0 the display width.
    void SetFmtr(const FieldFmtr* formatter);
    const FieldFmtr* GetFmtr() const { return m_customFmtr; }
    const FieldFmtr* GetDefaultFmtr() const { return m_defaultFmtr; }
    // The custom formatter, else the default one.
    const FieldFmtr& GetActiveFmtr() const;

    QString FormatBuf(Record& record, int size) const;
    QString Format(Record& record) const;
    bool IsExcluded() const;
    bool IsSortable() const;

private:
    Volume* m_volume;
    std::uint16_t m_number;
    std::uint16_t m_storageKind = kFieldUnknown;
    std::uint16_t m_length = 0;
    QString m_name;
    std::uint16_t m_displayKind = kFieldUnknown;
    std::uint16_t m_displayWidth = 0;
    QString m_label;
    const FieldFmtr* m_customFmtr = nullptr;
    const FieldFmtr* m_defaultFmtr = nullptr;
};

// False for a name that begins with "_" unless the internal mode is on.
bool IsVisibleFieldName(const QString& name);
