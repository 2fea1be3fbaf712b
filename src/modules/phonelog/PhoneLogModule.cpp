#include "modules/phonelog/PhoneLogModule.h"

#include "modules/phonelog/PhoneLogDoc.h"
#include "modules/phonelog/PhoneLogView.h"

#include <memory>

QWidget* MakePhoneLogView(Document* document, QWidget* parent)
{
    auto* doc = dynamic_cast<PhoneLogDoc*>(document);
    if (!doc || !doc->GetVolume())
        return nullptr;
    auto view = std::make_unique<PhoneLogView>(*doc, parent);
    if (!view->Create())
        return nullptr;
    return view.release();
}

PhoneLogModule RegisterPhoneLogModule()
{
    // The window of the calls is a plain MDI child: the phone log has no folders.
    return {[] { return std::make_unique<PhoneLogDoc>(); }, MakePhoneLogView, {}};
}
