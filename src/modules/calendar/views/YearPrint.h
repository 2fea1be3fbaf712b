#pragma once
// A printed year: the twelve months as small printed months on the print
// metrics' rectangle, laid out by the page's shape, white boxes over a grey shadow.
class QPainter;

void PrintYearPage(QPainter& painter, int year);
