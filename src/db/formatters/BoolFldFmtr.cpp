/*
 * Adds the logical kind; text and bitmap selection come from EnumFldFmtr.
 */
#include "db/formatters/BoolFldFmtr.h"

#include "db/FieldKind.h"

std::uint16_t BoolFldFmtr::GetKind() const { return kFieldLogical; }
