#include "FieldSettle.h"

#include "CustomMsgBox.h"
#include "WidgetsLog.h"

#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <QWidget>

#include <vector>

namespace {

// Whether leaving the field would finish its entry: QLineEdit finishes one
// only when its checker accepts the text, or accepts it after its fix-up.
bool checkerAccepts(const QLineEdit* field)
{
    const QValidator* checker = field->validator();
    if (!checker)
        return true;
    QString text = field->text();
    int pos = 0;
    if (checker->validate(text, pos) == QValidator::Acceptable)
        return true;
    checker->fixup(text);
    pos = 0;
    return checker->validate(text, pos) == QValidator::Acceptable;
}

} // namespace

FieldSettle::Step FieldSettle::StepFor(const Standing& s)
{
    // An entry the checker keeps unfinished never reaches its correction; the
    // program's own texts are numbers it showed, taken or corrected by value.
    if (!s.takesAnyText && (s.empty || (s.typed && !s.checkerAccepts)))
        return Step::Refuse;
    if (s.typed || !s.holds)
        return Step::Correct;
    // Not typed: a value shown from the device goes as it is, or not at all.
    return s.sendable ? Step::Take : Step::Refuse;
}

std::function<bool(const QString&)> FieldSettle::Within(double lowest, double highest)
{
    return [lowest, highest](const QString& text) {
        bool ok = false;
        const double v = text.trimmed().toDouble(&ok);
        return ok && v >= lowest && v <= highest;
    };
}

FieldSettle::FieldSettle(QWidget* owner)
    : QObject(owner)
    , _owner(owner)
{
}

void FieldSettle::add(const Rule& rule)
{
    if (!rule.field || !rule.correct)
        return;
    _entries.push_back(Entry{rule, rule.field, true});
    Entry* e = &_entries.back();
    // Typing opens an entry; Qt finishing it (Return, the focus leaving) has
    // run the field's own correction.
    connect(rule.field, &QLineEdit::textEdited, this, [e] { e->finished = false; });
    connect(rule.field, &QLineEdit::editingFinished, this, [e] { e->finished = true; });
}

FieldSettle::Standing FieldSettle::_standing(const Entry& e) const
{
    const QLineEdit* f = e.field;
    Standing s;
    s.empty = f->text().trimmed().isEmpty();
    s.checkerAccepts = checkerAccepts(f);
    // The program's own texts clear the modified mark: they are no entry.
    s.typed = f->isModified() && !e.finished;
    s.holds = !e.rule.holds || e.rule.holds(f->text());
    s.sendable = !e.rule.sendable || e.rule.sendable(f->text());
    s.takesAnyText = e.rule.takesAnyText;
    return s;
}

QString FieldSettle::_nameOf(const Entry& e) const
{
    const QString name = e.rule.name ? e.rule.name->text() : e.field->objectName();
    return QStringLiteral("\"%1\"").arg(name);
}

bool FieldSettle::settle()
{
    std::vector<Entry*> sent;
    for (Entry& e : _entries) {
        if (e.field && (!e.rule.sent || e.rule.sent()))
            sent.push_back(&e);
    }

    // Nothing is corrected while a field refuses: the operator fills it first.
    QStringList refused;
    for (const Entry* e : sent) {
        if (StepFor(_standing(*e)) == Step::Refuse)
            refused << _nameOf(*e);
    }
    if (!refused.isEmpty()) {
        const QString names = refused.join(tr(", "));
        qCWarning(lcWidgets, "Nothing sent: no value to take in %s", qPrintable(refused.join(QStringLiteral(", "))));
        // A notice: it shows itself and waits for nobody. The focus stays
        // where it is: moving it would finish entries on the way.
        CustomMsgBox::Notice(_owner, tr("Tips"), tr("Nothing was sent. Enter a valid value in %1.").arg(names));
        return false;
    }

    // Asked again for each field: an earlier correction may have rewritten it.
    for (Entry* e : sent) {
        if (!e->field || StepFor(_standing(*e)) != Step::Correct)
            continue;
        qCDebug(lcWidgets, "Field %s corrected before it is sent: \"%s\"", qPrintable(_nameOf(*e)),
                qPrintable(e->field->text()));
        e->finished = true;
        const bool taken = e->rule.correct();
        // The entry is taken: the focus leaving the field later is no new edit.
        if (e->field)
            e->field->setModified(false);
        if (!taken) {
            qCInfo(lcWidgets, "Nothing sent: the correction of %s refused \"%s\"", qPrintable(_nameOf(*e)),
                   qPrintable(e->field ? e->field->text() : QString()));
            return false;
        }
    }
    return true;
}
