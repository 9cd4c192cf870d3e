/*
 * Shows the product catalogue in a scroll area and lets the user change its look, save it as PDF
 * or print it. The catalogue widget is built once, from the campaign, while the window is created,
 * and the three buttons all act on that same widget. The options dialog reads its present settings
 * and writes them back only on OK. Saving and printing both hand the real work to the widget and
 * report from the success it returns.
 */
#include "catalogue/frmproductlist.h"

#include "catalogue/kelvorproductlist.h"

#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/overwritequestion.h"
#include "foundation/prompt.h"
#include "foundation/safeprinting.h"
#include "foundation/settingkeys.h"
#include "foundation/waitcursor.h"

#include "campaign/campaign.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QScrollArea>

frmProductList::frmProductList(KELVOR::Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::Close, nullptr, p_parent), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("frmProductList"));
    createUI();
    connect(this, &KELVORDialog::btnCloseClicked, this, &QWidget::close);
}

void frmProductList::createUI()
{
    setHeaderText(tr("Product Catalogue"));
    setWindowTitle(headerText());
    setHeaderPixmap(InstallPaths::icon(QStringLiteral("plu.png")).pixmap(48, 48));
    setMinimumSize(500, 600);
    // The position is the button's place in the dialog's button row, so 0, 1 and 2 put Options,
    // Save As and Print in that order.
    const auto button = [this](const QString &p_text, const char *p_icon, const char *p_name, int p_position) {
        auto *made = new QPushButton(InstallPaths::icon(QString::fromLatin1(p_icon)), p_text, this);
        made->setObjectName(QString::fromLatin1(p_name));
        insertButton(made, p_position);
        return made;
    };
    m_btnOptions = button(tr("&Options"), "configure.png", "m_btnOptions", 0);
    m_btnSave = button(tr("&Save As"), "save-as.png", "m_btnSave", 1);
    m_btnPrint = button(tr("&Print"), "print.png", "m_btnPrint", 2);
    {
        // The inner block ends the wait cursor as soon as the list is built; without it the cursor
        // would last until the end of the method.
        const WaitCursor wait;
        // Made without a parent: the scroll area takes ownership when it receives the widget
        // below.
        m_productList = new KELVORProductList(m_campaign);
    }
    m_scrollArea = FormBuilder(centralWidget()).add(new QScrollArea, "m_scrollArea", 1);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setWidget(m_productList);
    // Type 2 is "With Pictures", the third entry of the combo box in showOptions, which uses its
    // index as the type.
    m_productList->setCatalogueType(2);
    m_productList->setShowGrid(false);
    connect(m_btnOptions, &QPushButton::clicked, this, &frmProductList::showOptions);
    connect(m_btnSave, &QPushButton::clicked, this, &frmProductList::save);
    connect(m_btnPrint, &QPushButton::clicked, this, &frmProductList::print);
}

void frmProductList::showOptions()
{
    KELVORDialog options(IconMode::Shown, ButtonSet::OkCancel, nullptr, this);
    options.setObjectName(QStringLiteral("productListOptions"));
    options.setHeaderText(tr("Product List Options"));
    options.setWindowTitle(options.headerText());
    options.setHeaderPixmap(InstallPaths::icon(QStringLiteral("configure.png")).pixmap(48, 48));
    FormBuilder form(options.centralWidget());
    auto *type = form.field<QComboBox>(tr("Type :"), "catalogueType");
    type->addItems({tr("Simple List"), tr("Without pictures"), tr("With Pictures")});
    // The index is the catalogue type itself, here and on the way back, so the order of the
    // entries must follow the type numbers: 0 simple, 1 without pictures, 2 with pictures.
    type->setCurrentIndex(m_productList->getCatalogueType());
    auto *grid = form.add(new QCheckBox(tr("Show Grid")), "showGrid");
    grid->setChecked(m_productList->getShowGrid());
    connect(&options, &KELVORDialog::btnOKClicked, &options, &QDialog::accept);
    connect(&options, &KELVORDialog::btnCancelClicked, &options, &QDialog::reject);
    if (Prompt::execFitted(options) != QDialog::Accepted)
        return;
    m_productList->setShowGrid(grid->isChecked());
    m_productList->setCatalogueType(type->currentIndex());
}

void frmProductList::save()
{
    const QString title = tr("Save Catalogue");
    const QString chosen = Prompt::current().saveFileName(this, title, SettingKeys::ReportPath.value(),
                                                          tr("PDF") + QStringLiteral(" (*.pdf)"));
    if (chosen.isEmpty())
        return;
    // "list" becomes "list.pdf" and "list.pdf" stays. The comparison is case sensitive, so
    // "list.PDF" becomes "list.PDF.pdf".
    const QString name = chosen.endsWith(QStringLiteral(".pdf")) ? chosen : chosen + QStringLiteral(".pdf");
    // Takes the final name and the chosen one, as they differ once the suffix is added: "list" may
    // be free while "list.pdf" exists.
    if (!OverwriteQuestion::mayWrite(this, title, tr("%1 already exists.\nDo you want to overwrite it ?"), name, chosen))
        return;
    if (m_productList->saveAsPDF(name))
        Prompt::ask(this, QMessageBox::Information, title, tr("Catalogue succesfully saved as %1.").arg(name),
                    QMessageBox::Ok);
    else
        Prompt::ask(this, QMessageBox::Information, title, tr("Error : impossible to save the catalogue."),
                    QMessageBox::Ok);
}

void frmProductList::print()
{
    // The dialog works on the campaign's own printer, so what is chosen here is what the printing
    // below uses.
    QPrintDialog dialog(m_campaign->getPrinter(), this);
    dialog.setWindowTitle(tr("Print Catalogue"));
    if (Prompt::current().exec(dialog) != QDialog::Accepted)
        return;
    if (!SafePrinting::print(m_campaign->getPrinter(),
                             [this](QPrinter *p_printer) { return m_productList->print(p_printer); }))
        Prompt::ask(this, QMessageBox::Information, tr("Print Catalogue"), tr("Error : impossible to print the catalogue."),
                    QMessageBox::Ok);
}
