#include "folders/FolderPoolLease.h"

#include "folders/FolderPoolVol.h"

namespace {

// The pool of the first living lease that opened one.
FolderPoolVol*& Lent()
{
    static FolderPoolVol* lent = nullptr;
    return lent;
}

}  // namespace

FolderPoolLease::FolderPoolLease()
{
    if (Lent() && Lent()->IsOpen()) {
        m_pool = Lent();
        return;
    }
    m_own = std::make_unique<FolderPoolVol>();
    if (!m_own->Open()) {
        m_own.reset();
        return;
    }
    m_pool = m_own.get();
    if (!Lent()) {
        Lent() = m_pool;
        m_bLending = true;
    }
}

FolderPoolLease::~FolderPoolLease()
{
    if (m_bLending)
        Lent() = nullptr;
    if (m_own && m_own->IsOpen())
        (void)m_own->Close();   // reported inside; what was read stands
}
