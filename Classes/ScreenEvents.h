// SPDX-License-Identifier: MIT
#pragma once
// What a screen or dialog tells another without knowing its class. The sender finds the
// receiver by its scene tag and sends the event; each layer overrides the events it answers,
// and the others do nothing with them. So the shop's dialogs need not include the screens
// they refresh or hand back to.

class ScreenEvents {
public:
    virtual ~ScreenEvents() = default;
    /// An offer was taken: show the new coins and tools and take the controls back (the
    /// reward dialog closes).
    virtual void RefreshAfterGrant() {}
    /// The coin offer opened from the failed level paid its coins.
    virtual void OnCoinOfferTaken() {}
    /// The coin offer opened from the failed level was closed.
    virtual void OnCoinOfferClosed() {}
    /// The coin offer shown before the level starts was closed.
    virtual void OnLevelStartOfferClosed() {}
};
