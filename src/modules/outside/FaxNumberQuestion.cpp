/*
 * Puts both fax number questions to the user through NumberDlg, each in its own mode, and turns
 * Cancel into an empty optional. Only the picking mode fills in a name and company.
 */
#include "modules/outside/FaxNumberQuestion.h"

#include "modules/outside/NumberDlg.h"

namespace {

class FaxNumberDialog final : public FaxNumberQuestion {
public:
    std::optional<Answer> Ask(QWidget* parent, const QString& nameAtCompany) override
    {
        NumberDlg dialog(parent, NumberDlg::kFaxOfContact, nameAtCompany);
        if (!dialog.Execute())
            return std::nullopt;
        return Answer{dialog.Number(), dialog.DialFormat(), {}, {}};
    }
    std::optional<Answer> AskWithPicking(QWidget* parent) override
    {
        NumberDlg dialog(parent, NumberDlg::kFaxWithPicking);
        if (!dialog.Execute())
            return std::nullopt;
        return Answer{dialog.Number(), dialog.DialFormat(), dialog.PickedName(), dialog.PickedCompany()};
    }
};

}  // namespace

template <> FaxNumberQuestion& Seam<FaxNumberQuestion>::Default()
{
    // Made on first use and kept until the program ends, so the reference handed out stays valid.
    static FaxNumberDialog dialog;
    return dialog;
}
