#include "PosSizeDlg.h"
#include "ui_PosSizeDlg.h"

#include "FieldSettle.h"
#include "PageLook.h"
#include "ProgramLook.h"
#include "ResizeShowComponent.h"

#include <QEvent>
#include <QGridLayout>

#include <utility>

namespace {

constexpr int kMinLogoSize = 64;
// The preview keeps the output's shape, as large as fits this box: a
// 16:9 output fills its height, a wide one (a 3840 x 1080 LED wall) its width.
constexpr int kPreviewMaxWidth = 900;
constexpr int kPreviewMaxHeight = 360;

QSize previewSize(int outputW, int outputH)
{
    if (outputW <= 0 || outputH <= 0)
        return QSize(kPreviewMaxHeight * 16 / 9, kPreviewMaxHeight);
    // Never thinner than a pixel, however narrow or flat the output.
    return QSize(outputW, outputH)
        .scaled(kPreviewMaxWidth, kPreviewMaxHeight, Qt::KeepAspectRatio)
        .expandedTo(QSize(1, 1));
}

} // namespace

PosSizeDlg::PosSizeDlg(QWidget* parent)
    : QWidget(parent)
    , _ui(new Ui::PosSizeDlg)
{
    InstallProgramLook();
    _ui->setupUi(this);
    _initData();
}

PosSizeDlg::~PosSizeDlg()
{
    delete _ui;
}

void PosSizeDlg::_initData()
{
    const QFont editFont = ProgramFont(12, 75);
    for (QLineEdit* edit : {_ui->lineEdit, _ui->lineEdit_2, _ui->lineEdit_3, _ui->lineEdit_4}) {
        edit->setFont(editFont);
        SetLook(edit, Look::ValueField);
    }
    for (QLabel* label : {_ui->label_2, _ui->label_3, _ui->label_4, _ui->label_5}) {
        label->setFont(editFont);
        SetLook(label, Look::LightText);
    }
    _pPreview = new ResizeShowComponent(this);
    _pPreview->setObjectName(QStringLiteral("preview"));
    _pPreview->setFixedSize(previewSize(0, 0));
    _ui->gridLayout->addWidget(_pPreview, 2, 0, 1, 4, Qt::AlignHCenter | Qt::AlignTop);
    _ui->gridLayout->setRowStretch(2, 1);
    connect(_pPreview, &ResizeShowComponent::SigRealSize, this, &PosSizeDlg::On_SigRealSize);

    // The page's "Save" reads the four fields: an entry not finished first
    // gets the correction finishing it would give. The fields take any text
    // (an emptied one counts as 0), so however "Save" is pressed, clicked
    // (the focus leaving finishes the entry) or by its shortcut, the entry
    // is taken the same way.
    _fields = new FieldSettle(this);
    const std::pair<QLineEdit*, const QLabel*> fields[] = {
        {_ui->lineEdit, _ui->label_2}, {_ui->lineEdit_2, _ui->label_3},
        {_ui->lineEdit_3, _ui->label_4}, {_ui->lineEdit_4, _ui->label_5}};
    const LogoGeometry::Field kinds[] = {LogoGeometry::kHpos, LogoGeometry::kVpos, LogoGeometry::kHact,
                                         LogoGeometry::kVact};
    for (int k = 0; k < 4; ++k) {
        FieldSettle::Rule rule;
        rule.field = fields[k].first;
        rule.name = fields[k].second;
        rule.takesAnyText = true;
        const LogoGeometry::Field kind = kinds[k];
        QLineEdit* edit = fields[k].first;
        rule.correct = [this, kind, edit] {
            _applyEdit(kind, edit);
            return true;
        };
        _fields->add(rule);
    }
}

bool PosSizeDlg::SettleFields()
{
    return _fields->settle();
}

void PosSizeDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        _ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

void PosSizeDlg::SetPosSize(int x, int y, int w, int h, int maxW, int maxH)
{
    _ui->lineEdit->setText(QString::number(x));
    _ui->lineEdit_2->setText(QString::number(y));
    _ui->lineEdit_3->setText(QString::number(w));
    _ui->lineEdit_4->setText(QString::number(h));

    if (maxW > 0 && maxH > 0)
        _pPreview->setFixedSize(previewSize(maxW, maxH));
    _pPreview->SetBaseRealRc(QRect(0, 0, maxW, maxH));
    _pPreview->SetRealRc(QRect(x, y, w, h));
    _pPreview->SetMinHV(kMinLogoSize, kMinLogoSize);
}

void PosSizeDlg::SetBound(int maxW, int maxH)
{
    const QRect base(0, 0, maxW, maxH);
    if (base == bound())
        return;
    // The fields, not the preview: the preview shows only the part inside the
    // old output, the fields are what "Save" sends.
    const QRect rc = LogoGeometry::PullInside(GetPosSize(), base);
    SetPosSize(rc.x(), rc.y(), rc.width(), rc.height(), maxW, maxH);
}

QRect PosSizeDlg::previewRect() const
{
    return _pPreview->RealRc();
}

QRect PosSizeDlg::bound() const
{
    return _pPreview->BaseRealRc();
}

QRect PosSizeDlg::GetPosSize() const
{
    using LogoGeometry::FieldValue;
    return QRect(FieldValue(_ui->lineEdit->text()), FieldValue(_ui->lineEdit_2->text()),
                 FieldValue(_ui->lineEdit_3->text()), FieldValue(_ui->lineEdit_4->text()));
}

void PosSizeDlg::On_SigRealSize(QRect RealRc, bool bSendCMD)
{
    Q_UNUSED(bSendCMD);
    _ui->lineEdit->setText(QString::number(RealRc.x()));
    _ui->lineEdit_2->setText(QString::number(RealRc.y()));
    _ui->lineEdit_3->setText(QString::number(RealRc.width()));
    _ui->lineEdit_4->setText(QString::number(RealRc.height()));
}

void PosSizeDlg::_applyEdit(LogoGeometry::Field field, const QLineEdit* edit)
{
    const QRect base = bound();
    const QRect rc = LogoGeometry::ApplyEdit(field, LogoGeometry::FieldValue(edit->text()), previewRect(), base);
    SetPosSize(rc.x(), rc.y(), rc.width(), rc.height(), base.width(), base.height());
}

void PosSizeDlg::on_lineEdit_editingFinished()
{
    _applyEdit(LogoGeometry::kHpos, _ui->lineEdit);
}

void PosSizeDlg::on_lineEdit_2_editingFinished()
{
    _applyEdit(LogoGeometry::kVpos, _ui->lineEdit_2);
}

void PosSizeDlg::on_lineEdit_3_editingFinished()
{
    _applyEdit(LogoGeometry::kHact, _ui->lineEdit_3);
}

void PosSizeDlg::on_lineEdit_4_editingFinished()
{
    _applyEdit(LogoGeometry::kVact, _ui->lineEdit_4);
}
