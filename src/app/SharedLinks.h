#pragma once
// The LINKS tables as the shared start-up and shut-down need them. The
// default is the record browser's links (LinksVol); tests put their own in.
#include "util/Seam.h"

#include <memory>

class Volume;

class SharedLinks {
public:
    virtual ~SharedLinks() = default;
    // A fresh LINKS volume of the data directory, not yet open (the import's
    // target); nullptr when there is none.
    virtual std::unique_ptr<Volume> MakeLinksVolume() = 0;
    // What keeps the links true while the program runs (a deleted record's
    // links go with it), without opening the tables: they open at their
    // first use. OpenSharedLinks does it too.
    virtual void FollowLinks() {}
    // Opens the two shared LINKS volumes at the start-up; false (after the
    // volume's message) ends it.
    virtual bool OpenSharedLinks() = 0;
    // Closes the two shared LINKS volumes (nothing when they are not open).
    virtual void CloseSharedLinks() = 0;
};

template <> SharedLinks& Seam<SharedLinks>::Default();
