#pragma once

class QObject;

// Something that adapts a framework object: a titled form tells its customizers when it is
// enabled or disabled, with itself as Sender. The base does nothing; hosts derive their own.
class TKeldCustomizer {
public:
    virtual ~TKeldCustomizer() = default;
    virtual void Customize(QObject* Sender) { static_cast<void>(Sender); }

    // The list the customizer is removed from frees it.
    bool FReleaseOnRemove = false;
};
