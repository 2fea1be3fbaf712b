#pragma once
// The base of objects that list items own: a list frees an item's object
// with its own destructor.
class ListItemObject {
public:
    virtual ~ListItemObject() = default;
};
