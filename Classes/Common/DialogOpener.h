// SPDX-License-Identifier: MIT
#pragma once
// The layer that opened a dialog: disabled while the dialog is up and re-enabled when it
// closes. The opener is kept alive while remembered, so a dialog may outlive the screen
// that opened it (the screen may be removed underneath) without a dangling pointer.

#include "TabbixBaseLayer.h"
#include "engine/base/RefPtr.h"

class DialogOpener {
public:
    void Set(TabbixBaseLayer* opener) { m_opener = opener; }
    TabbixBaseLayer* Get() const { return m_opener.get(); }
    /// Re-enables the opener and forgets it; nothing without one.
    void Release() {
        engine::RefPtr<TabbixBaseLayer> opener = std::move(m_opener);
        if (opener)
            opener->SwitchControl(true);
    }

private:
    engine::RefPtr<TabbixBaseLayer> m_opener;
};
