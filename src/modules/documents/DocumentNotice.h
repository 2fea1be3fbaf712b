#pragma once
// Every Document Manager window re-reads its table after another part of
// the program changed the documents of that table.
class Volume;

void NotifyDocumentsChanged(Volume& table);
