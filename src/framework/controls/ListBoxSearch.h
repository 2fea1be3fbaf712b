#pragma once
// The item searches that list boxes and combo boxes share. They answer an
// index (-1: none); selecting what was found is the caller's.
#include <QString>

// The last item, counting down from the end, that matches.
template <class Matches>
int FindLastItem(int count, Matches matches)
{
    for (int i = count - 1; i >= 0; --i)
        if (matches(i))
            return i;
    return -1;
}

// The first item whose text equals (bExact) or begins with text, ignoring
// case: from the item after start, round to start again, as the controls
// have always searched.
template <class TextAt>
int FindItemText(int count, int start, const QString& text, bool bExact, TextAt textAt)
{
    for (int step = 1; step <= count; ++step) {
        const int i = (start + step + count) % count;
        const QString item = textAt(i);
        if (bExact ? item.compare(text, Qt::CaseInsensitive) == 0 : item.startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}
