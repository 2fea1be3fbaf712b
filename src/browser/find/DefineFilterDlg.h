#pragma once
// The Define Filter dialog: a filter's name and its expressions, each built
// from a field, a comparison and a value and added with "&And" or "&Or"; OK
// stores the filter in the FILTER table.
#include "browser/view/RowFilter.h"
#include "framework/dialogs/Dialog.h"

class Layout;
class Volume;

class DefineFilterDlg : public Dialog {
public:
    enum : unsigned {
        kTemplateId = 13027,
        kIdName = 1310, kIdField = 1312, kIdOp = 1313, kIdValue = 1314, kIdAnd = 1315, kIdOr = 1316,
        kIdExpressions = 1317, kIdRemove = 1318,
        kNameTakenId = 13045,    // "A filter named "%s" already exists."
        kNoExpressionId = 13046, // "A filter needs at least one expression."
        kNoNameId = 13049,       // "A filter needs a name."
        kValueLimit = 255,
    };

    DefineFilterDlg(QWidget* parent, Volume& table, Layout& layout, RowFilter filter);

    // After OK: the filter as stored (with its uid).
    const RowFilter& GetFilter() const { return m_filter; }

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool OnDialogCommand(const CommandRecord& command) override;
    bool CheckOK() override;

private:
    void FillExpressions();
    void UpdateControls();
    void AddExpression(bool bOr);
    void RemoveExpression();

    Volume& m_table;
    Layout& m_layout;
    RowFilter m_filter;
};
