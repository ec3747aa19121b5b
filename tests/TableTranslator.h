#pragma once

// A translator that answers a few known texts from a table, so that a
// language change shows without a compiled catalogue.

#include <QString>
#include <QTranslator>
#include <QVector>

#include <cstring>

class TableTranslator : public QTranslator
{
public:
    struct Entry {
        const char* context;
        const char* source;
        QString text;
    };

    explicit TableTranslator(QVector<Entry> table)
        : _table(std::move(table))
    {
    }

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        for (const Entry& e : _table)
            if (qstrcmp(context, e.context) == 0 && qstrcmp(sourceText, e.source) == 0)
                return e.text;
        return QString();
    }
    bool isEmpty() const override { return false; }

private:
    QVector<Entry> _table;
};
