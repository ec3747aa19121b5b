#pragma once

// Tile of one input slot: number, connector, user name, signal and connector
// icon. Clicked to select, double-clicked on the name to rename; a compact
// tile (side input list) can be dragged onto the layer canvas. The tile keeps
// no device state: its page fills it and listens to its signals.

#include <QMargins>
#include <QPoint>
#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;

class InputSrcComponent : public QWidget
{
    Q_OBJECT

public:
    explicit InputSrcComponent(QWidget* parent = nullptr);
    ~InputSrcComponent() override;

    void SetId(int id);
    void SetSimple(bool simple);
    void SetSignal(int width, int height, float rate, bool interlaced);
    void SelectInputSrc(bool select);
    void SetInputEnable(bool enable);
    void SetInputPortStr(QString text);
    void SetRenameStr(QString text);
    void SetInputTypeStr(QString path);
    void SetInputType(int type);

signals:
    void SigClickInputSrcEvent(int id);
    void SigRenameInputSrc(int idx, QString Str);

public slots:
    void RenameEditFinished();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The frame: grey when disabled, an orange border when selected.
    void setFrameLook(bool grey, bool selected);
    void setTextLabelsLook(bool grey);
    void applyEnabledLook(bool enable);
    void startDrag();

    QFrame* mFrame = nullptr;
    QLabel* mIdLabel = nullptr;
    QLabel* mPortLabel = nullptr;
    QLabel* mRenameLabel = nullptr;
    QLabel* mResoLabel = nullptr;
    QLabel* mTypeLabel = nullptr;
    QLineEdit* mRenameEdit = nullptr;
    bool mbNameCutLogged = false; // this edit has said that its name was cut
    bool mbPressUsed = true;
    QPoint mPressPnt;
    bool mbSelected = false;
    bool mbSimple = false;
    bool mbNoSignal = true; // the signal label shows the no-signal text
    int mId = 0;
    int mInputType = 0;

    // Frame background of the present look (grey or not), kept while the border changes.
    bool mbFrameGrey = false;
    // Layout margins of a full tile, restored when a compact tile becomes full.
    QMargins mFullOuterMargins;
    QMargins mFullInnerMargins;
    bool mFullMarginsSaved = false;
};
