#pragma once

#include <QPointer>
#include <QtGlobal>
#include <memory>

class QPushButton;

// A form's buttons with an enabled flag each, in the order added. The list holds at most
// MaxCount entries and grows by 16 at a time; it owns only its array, never the buttons. Reading
// or writing an index at or past the count answers nullptr or false and changes nothing.
class TKeldButtonList {
public:
    static constexpr int MaxCount = 8193;
    static constexpr int Growth = 16;

    // Adds a button; false (and nothing added) when the list is full.
    bool Add(QPushButton* AButton, bool AEnabled);
    QPushButton* GetButton(int Index) const;
    bool GetEnabled(int Index) const;
    void SetEnabled(int Index, bool Value);

    int Count() const { return FCount; }
    int Capacity() const { return FCapacity; }

private:
    struct Entry {
        QPointer<QPushButton> Button;
        bool Enabled = false;
    };
    bool valid(int Index) const { return Index >= 0 && Index < FCount; }

    std::unique_ptr<Entry[]> FList;
    quint16 FCount = 0;
    quint16 FCapacity = 0;
};
