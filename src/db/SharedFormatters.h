#pragma once
// The shared formatter instances of the ordinary field kinds, alive for the
// whole run; descriptors point to them and never delete them.
class BlobFldFmtr;
class BoolFldFmtr;
class CurrencyFldFmtr;
class DateFldFmtr;
class DoubleFldFmtr;
class DurationFldFmtr;
class IntFldFmtr;
class LongFldFmtr;
class MultiStringFldFmtr;
class PhoneFldFmtr;
class StringFldFmtr;
class TimeFldFmtr;

const DateFldFmtr* GetDateFmtr();
const TimeFldFmtr* GetTimeFmtr();
const DurationFldFmtr* GetDurationFmtr();
const StringFldFmtr* GetStringFmtr();
const MultiStringFldFmtr* GetMultiStringFmtr();
const IntFldFmtr* GetIntFmtr();
const LongFldFmtr* GetLongFmtr();
const DoubleFldFmtr* GetDoubleFmtr();
const PhoneFldFmtr* GetPhoneFmtr();
const CurrencyFldFmtr* GetCurrencyFmtr();
const BlobFldFmtr* GetBlobFmtr();
const BoolFldFmtr* GetBoolFmtr();
