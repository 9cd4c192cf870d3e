#include "foundation/kelvordialog.h"

#include "foundation/amountedit.h"
#include "foundation/composition.h"
#include "foundation/elidedlabel.h"
#include "foundation/installpaths.h"
#include "foundation/programfont.h"
#include "foundation/prompt.h"
#include "foundation/settingkeys.h"
#include "foundation/taborder.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

/** The frame's buttons are made before the form the dialog fills in, so the toolkit's Tab
 *  would reach them first, and a dialog would give its first focus to its default button:
 *  when the dialog first comes on screen, they move to the end of its Tab order, in the
 *  order of their row (below the form as they are shown), the unused ones after them. The
 *  cursor then starts in the form's first field, unless the dialog put it elsewhere. */
class ButtonsLast : public QObject
{
public:
    ButtonsLast(QDialog *p_dialog, QLayout *p_row, QList<QWidget *> p_buttons)
        : QObject(p_dialog), m_row(p_row), m_buttons(std::move(p_buttons))
    {
        p_dialog->installEventFilter(this);
    }

    bool eventFilter(QObject *p_watched, QEvent *p_event) override
    {
        if (p_event->type() != QEvent::Show || p_watched != parent())
            return false;
        auto *dialog = static_cast<QWidget *>(parent());
        QList<QWidget *> buttons;
        for (int i = 0; i < m_row->count(); ++i)
            buttons << m_row->itemAt(i)->widget();
        for (QWidget *button : std::as_const(m_buttons)) {
            if (!buttons.contains(button))
                buttons << button;
        }
        TabOrder::moveToEnd(dialog, buttons);
        dialog->removeEventFilter(this);
        deleteLater();
        return false;
    }

private:
    QLayout *m_row;
    QList<QWidget *> m_buttons;
};

/** Holds a button at least at the set height and at least as high as its text needs in
 *  its font (a dialog's own font may be larger than the program's): a window short of
 *  height squeezes a button down to its least, which then still shows its text whole. */
class LeastButtonHeight : public QObject
{
public:
    LeastButtonHeight(QPushButton *p_button, int p_height) : QObject(p_button), m_button(p_button), m_height(p_height)
    {
        setObjectName(QStringLiteral("leastButtonHeight"));
        p_button->installEventFilter(this);
        apply();
    }

    bool eventFilter(QObject *p_watched, QEvent *p_event) override
    {
        const QEvent::Type type = p_event->type();
        if (p_watched == m_button && (type == QEvent::FontChange || type == QEvent::StyleChange || type == QEvent::Polish))
            apply();
        return false;
    }

private:
    void apply()
    {
        // What the style keeps around the label, measured on a button of any height.
        QStyleOptionButton option;
        option.initFrom(m_button);
        if (m_button->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        option.rect = QRect(0, 0, 100, 100);
        const int around = 100 - m_button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, m_button).height();
        const int label = std::max(m_button->fontMetrics().height(), m_button->icon().isNull() ? 0 : m_button->iconSize().height());
        m_button->setMinimumHeight(std::max(m_height, label + around));
    }

    QPushButton *m_button;
    int m_height;
};

} // namespace

KELVORDialog::KELVORDialog(IconMode p_iconMode, ButtonSet p_buttonSet, KELVOR::Campaign *p_campaign,
                           QWidget *p_parent)
    : QDialog(p_parent), m_iconMode(p_iconMode), m_buttonSet(p_buttonSet), m_campaign(p_campaign)
{
    m_centralWidget = new QWidget(this);
    m_centralWidget->setObjectName(QStringLiteral("centralWidget"));
    createUI();
    new ButtonsLast(this, m_buttonLayout, {m_btnOK, m_btnCancel, m_btnClose});
}

void KELVORDialog::applyButtonHeight(QPushButton *p_button)
{
    const int buttonHeight = SettingKeys::ButtonHeight.value();
    if (buttonHeight > 0 && !p_button->findChild<QObject *>(QStringLiteral("leastButtonHeight"), Qt::FindDirectChildrenOnly))
        new LeastButtonHeight(p_button, buttonHeight);
}

// Every part has the dialog as its Qt parent, also those the chosen mode does not show
// (they stay hidden), so the toolkit deletes them all with the dialog.
KELVORDialog::~KELVORDialog() = default;

void KELVORDialog::createUI()
{
    m_mainLayout = new QVBoxLayout(this);
    m_headerLayout = new QHBoxLayout;
    m_buttonLayout = new QHBoxLayout;

    m_iconLabel = new QLabel(this);
    m_iconLabel->setObjectName(QStringLiteral("iconLabel"));
    m_iconLabel->hide();
    // A header may name the campaign or an object: it shortens rather than widen the dialog.
    m_titleLabel = new ElidedLabel(this);
    m_titleLabel->setText(tr("KELVOR Dialog"));
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    setWindowTitle(m_titleLabel->text());
    m_titleLabel->setFont(ProgramFont::sized(m_titleLabel->font(), 18, true));
    m_titleLabel->setMaximumHeight(48);

    // Until placed, a button stays hidden and out of the toolkit's choice of a default.
    auto makeButton = [this](const char *p_name, const QString &p_icon, const QString &p_text) {
        auto *button = new QPushButton(InstallPaths::icon(p_icon), p_text, this);
        button->setObjectName(QLatin1String(p_name));
        button->hide();
        button->setAutoDefault(false);
        return button;
    };
    auto place = [this](QPushButton *p_button) {
        m_buttonLayout->addWidget(p_button);
        p_button->setAutoDefault(true);
        p_button->show();
    };
    m_btnOK = makeButton("btnOK", QStringLiteral("ok.png"), tr("&OK"));
    m_btnCancel = makeButton("btnCancel", QStringLiteral("close.png"), tr("&Cancel"));
    m_btnClose = makeButton("btnClose", QStringLiteral("close.png"), tr("&Close"));
    for (QPushButton *button : {m_btnOK, m_btnCancel, m_btnClose})
        applyButtonHeight(button);

    m_separator = new QFrame(this);
    m_separator->setObjectName(QStringLiteral("separator"));
    m_separator->setFrameShape(QFrame::HLine);

    if (m_iconMode == IconMode::Shown) {
        m_iconLabel->setMaximumSize(48, 48);
        m_iconLabel->show();
        m_headerLayout->addWidget(m_iconLabel);
    }
    m_headerLayout->addWidget(m_titleLabel);

    if (m_buttonSet == ButtonSet::OkCancel) {
        place(m_btnOK);
        place(m_btnCancel);
        m_btnOK->setDefault(true);
    } else if (m_buttonSet == ButtonSet::Close) {
        place(m_btnClose);
        m_btnClose->setDefault(true);
    }
    m_buttonLayout->setAlignment(Qt::AlignRight);

    m_mainLayout->addLayout(m_headerLayout);
    m_mainLayout->addWidget(m_centralWidget);
    m_mainLayout->addWidget(m_separator);
    m_mainLayout->addLayout(m_buttonLayout);

    // What the form stores is what its fields show: a field whose text cannot be taken
    // keeps the dialog open and says why, whoever handles OK.
    connect(m_btnOK, &QPushButton::clicked, this, [this] {
        if (AmountEdit *refused = AmountEdit::takeAll(this)) {
            refused->tell();
            return;
        }
        Q_EMIT btnOKClicked();
    });
    connect(m_btnCancel, &QPushButton::clicked, this, &KELVORDialog::btnCancelClicked);
    connect(m_btnClose, &QPushButton::clicked, this, &KELVORDialog::btnCloseClicked);

    if (SettingKeys::DialogBackgroundBlur.value() && isCompositionEnabled()) {
        extendFrameIntoClientArea(this, -1, -1, -1, -1);
        setContentsMargins(0, 0, 0, 0);
    }
}

void KELVORDialog::setCentralWidget(QWidget *p_widget)
{
    m_mainLayout->removeWidget(m_centralWidget);
    m_centralWidget->hide();
    m_mainLayout->insertWidget(m_headerShown ? 1 : 0, p_widget);
    m_centralWidget = p_widget;
}

QString KELVORDialog::headerText() const
{
    return m_titleLabel->text();
}

void KELVORDialog::setHeaderText(const QString &p_text)
{
    m_titleLabel->setText(p_text);
}

void KELVORDialog::setHeaderText(const QString &p_text, const QString &p_name)
{
    m_titleLabel->setText(p_text, p_name);
}

void KELVORDialog::setHeaderPixmap(const QPixmap &p_pixmap)
{
    m_iconLabel->setPixmap(p_pixmap);
}

void KELVORDialog::insertButton(QWidget *p_widget, int p_position)
{
    m_buttonLayout->insertWidget(p_position, p_widget);
}

void KELVORDialog::disableCancelButton()
{
    m_btnCancel->setEnabled(false);
}

void KELVORDialog::setSizeFixed()
{
    m_mainLayout->setSizeConstraint(QLayout::SetFixedSize);
    // The layout sizes the dialog to its size hint, the header's whole text included: a
    // long name in the header would take the dialog past the screen's edges.
    const QScreen *screen = this->screen();
    if (m_headerLayout && screen) {
        const int beside = m_headerLayout->sizeHint().width() - m_titleLabel->sizeHint().width();
        const QMargins margins = m_mainLayout->contentsMargins();
        m_titleLabel->setMaximumWidth(screen->availableGeometry().width() - WindowGeometry::FrameRoom.width() - beside
                                      - margins.left() - margins.right());
    }
}

void KELVORDialog::hideHeader()
{
    if (!m_headerShown)
        return;
    m_mainLayout->removeItem(m_headerLayout);
    delete m_headerLayout; // its labels stay children of the dialog
    m_headerLayout = nullptr;
    m_headerShown = false;
    m_titleLabel->hide();
    m_iconLabel->hide();
}

void KELVORDialog::setSeparatorVisible(bool p_visible)
{
    m_separator->setVisible(p_visible);
}

void KELVORDialog::setKeyHandlingEnabled(bool p_enabled)
{
    m_keyHandling = p_enabled;
}

void KELVORDialog::keyPressEvent(QKeyEvent *p_event)
{
    const bool keypadEnter = p_event->key() == Qt::Key_Enter && p_event->modifiers().testFlag(Qt::KeypadModifier);
    if ((p_event->modifiers() != Qt::NoModifier && !keypadEnter) || !m_keyHandling) {
        p_event->ignore();
        return;
    }
    switch (p_event->key()) {
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const QList<QPushButton *> buttons = findChildren<QPushButton *>();
        for (QPushButton *button : buttons) {
            if (button->isDefault() && button->isVisible()) {
                if (button->isEnabled())
                    button->click();
                break;
            }
        }
        return;
    }
    default:
        p_event->ignore();
    }
}
