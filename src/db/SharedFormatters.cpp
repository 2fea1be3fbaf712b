/*
 * Gives callers one constant formatter per field kind, with the same address on every call. The
 * getters share no state and can be called in any order, even from several threads, because the
 * language constructs each static only once.
 */
#include "db/SharedFormatters.h"

#include "db/formatters/BlobFldFmtr.h"
#include "db/formatters/BoolFldFmtr.h"
#include "db/formatters/CurrencyFldFmtr.h"
#include "db/formatters/DateFldFmtr.h"
#include "db/formatters/DoubleFldFmtr.h"
#include "db/formatters/DurationFldFmtr.h"
#include "db/formatters/IntFldFmtr.h"
#include "db/formatters/LongFldFmtr.h"
#include "db/formatters/MultiStringFldFmtr.h"
#include "db/formatters/PhoneFldFmtr.h"
#include "db/formatters/StringFldFmtr.h"
#include "db/formatters/TimeFldFmtr.h"

// Function-local statics: built on first use, destroyed at exit.
const DateFldFmtr* GetDateFmtr() { static const DateFldFmtr f; return &f; }
const TimeFldFmtr* GetTimeFmtr() { static const TimeFldFmtr f; return &f; }
const DurationFldFmtr* GetDurationFmtr() { static const DurationFldFmtr f; return &f; }
const StringFldFmtr* GetStringFmtr() { static const StringFldFmtr f; return &f; }
// Building the object needs the complete class, hence the formatter includes above; the header
// manages with forward declarations.
const MultiStringFldFmtr* GetMultiStringFmtr() { static const MultiStringFldFmtr f; return &f; }
const IntFldFmtr* GetIntFmtr() { static const IntFldFmtr f; return &f; }
const LongFldFmtr* GetLongFmtr() { static const LongFldFmtr f; return &f; }
const DoubleFldFmtr* GetDoubleFmtr() { static const DoubleFldFmtr f; return &f; }
const PhoneFldFmtr* GetPhoneFmtr() { static const PhoneFldFmtr f; return &f; }
const CurrencyFldFmtr* GetCurrencyFmtr() { static const CurrencyFldFmtr f; return &f; }
const BlobFldFmtr* GetBlobFmtr() { static const BlobFldFmtr f; return &f; }
// Exit destroys these in reverse order of construction, so a static object completed before a
// getter's first call must not use that formatter in its destructor.
const BoolFldFmtr* GetBoolFmtr() { static const BoolFldFmtr f; return &f; }
