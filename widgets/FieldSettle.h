#pragma once

// The value fields a send button reads ("Set", "Accept", "Save" and their
// kin). A field corrects itself when its entry finishes, but Qt finishes an
// entry only when the field's checker accepts the text: an emptied field never
// finishes, and a button pressed without the focus leaving the field (by a
// shortcut, on a window not active) finds an entry nobody corrected. Before the
// button reads its fields it settles them here: each field gets the
// correction that finishing its entry would give, and a field that is empty,
// or holds an entry its checker keeps unfinished, refuses the press with a
// notice. A text the operator did not type (a value the device reported, one
// a correction left) is never changed here: it goes as it stands, or, where
// the press may not send it, refuses the press with the same notice.

#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

class FieldSettle : public QObject
{
    Q_OBJECT
public:
    // What a press does with one field before it reads it.
    enum class Step {
        Take,    // the field stands as it should: read as it is
        Correct, // run its correction first
        Refuse,  // it holds no value: nothing is sent
    };

    // A text as it stands against a rule.
    struct Standing {
        bool empty = false;           // only blanks
        bool checkerAccepts = true;   // the field's checker (after its fix-up) takes it; true without one
        bool typed = false;           // typed since its entry last finished
        bool holds = true;            // a value the rule takes without correcting
        bool sendable = true;         // a value the press may send as it stands
        bool takesAnyText = false;    // see Rule
    };
    static Step StepFor(const Standing& s);

    struct Rule {
        QLineEdit* field = nullptr;
        // The field's name in a refusal; the field's object name without one.
        const QLabel* name = nullptr;
        // The correction finishing an entry runs. False when it refused the
        // entry itself (and told the operator): the press then sends nothing.
        std::function<bool()> correct;
        // Whether a text not typed is the one the field last took (an entry
        // that finished but was not taken yet does not); none: every text
        // does. Never a limit: a value the device reported and nobody edited
        // goes back as it is (see `sendable`).
        std::function<bool(const QString&)> holds;
        // Whether a text not typed may be sent as it stands; none: every text
        // may. One that may not refuses the press, naming the field: the
        // operator enters a value, nothing is changed behind his back.
        std::function<bool(const QString&)> sendable;
        // The correction takes any text (one that is no number counts as 0),
        // so no text is refused.
        bool takesAnyText = false;
        // Whether the press sends the field at all (a hidden group it then
        // ignores); none: always.
        std::function<bool()> sent;
    };

    // `owner` is the page or dialog the fields are on; a refusal's notice
    // opens on it.
    explicit FieldSettle(QWidget* owner);

    void add(const Rule& rule);

    // Settles the fields the press sends, in the order they were added (put
    // a field whose correction reads the others last). False when the press
    // must send nothing: a field holds no value (a notice names every such
    // field) or a correction refused.
    bool settle();

    // A text that reads as a number from `lowest` to `highest`.
    static std::function<bool(const QString&)> Within(double lowest, double highest);

private:
    struct Entry {
        Rule rule;
        QPointer<QLineEdit> field;
        bool finished = true; // the last entry finished (or none was typed)
    };
    Standing _standing(const Entry& e) const;
    QString _nameOf(const Entry& e) const;

    QWidget* _owner;
    std::deque<Entry> _entries; // stable addresses for the connections
};
