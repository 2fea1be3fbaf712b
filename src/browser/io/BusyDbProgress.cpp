/*
 * Adapts the framework's BusyScope to the DbProgress::Busy interface by forwarding its calls. The
 * caller owns the returned object, and the scope inside it lasts exactly as long.
 */
#include "browser/io/BusyDbProgress.h"

#include "framework/dialogs/BusyScope.h"

namespace {

class ScopeBusy final : public DbProgress::Busy {
public:
    explicit ScopeBusy(const QString& text) : m_scope(text) {}
    void Step() override { m_scope.Step(); }
    bool IsCancelled() override { return m_scope.IsCancelled(); }
    void SetPosition(std::int64_t done, std::int64_t total) override { m_scope.SetPosition(done, total); }

private:
    BusyScope m_scope;
};

}  // namespace

std::unique_ptr<DbProgress::Busy> BusyDbProgress::BeginBusy(const QString& text)
{
    return std::make_unique<ScopeBusy>(text);
}
