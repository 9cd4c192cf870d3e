// Import, export and batch processing: importing a CSV file of customers into a campaign
// of 10,000 customers on SQLite, opening the batch dialog over 10,000 customers, modifying
// 15,000 and 60,000 customers in one batch (in proportion), and deleting a tenth or a fifth
// of 50,000 orders in one batch.
#include "benchreport.h"
#include "campaigngenerator.h"

#include "exchange/batchtypes.h"
#include "exchange/frmbatchimport.h"
#include "exchange/frmbatchprocessing.h"

#include "foundation/prompt.h"

#include "campaign/campaign.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "storage/localdbmanager.h"
#include "storage/sqltransaction.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace KELVOR;
using namespace KelvorBench;

namespace {

// The size of the campaigns that customersDatabase() and customersInFile() build, and the base of
// the count check in ImportCustomers. The labels in main spell out 10,000 as text, so a new value
// must be written there too.
constexpr int kCustomers = 10000;

// Created at the first call and deleted with its contents when the program exits. The SQLite
// campaigns and the CSV files both go here.
QTemporaryDir &folder()
{
    static QTemporaryDir s_folder;
    return s_folder;
}

/** Answers every question of the import as a person importing a file does. */
class ImportPrompt : public Prompt
{
public:
    // The answer openFileName() gives, so it must be set before the import asks for its file.
    QString path;
    // The answer is a position in the message's list of buttons: 0 takes the first.
    int showMessage(QWidget *, const PromptMessage &) override { return 0; }
    std::optional<QString> text(QWidget *, const QString &, const QString &, QLineEdit::EchoMode,
                                const QString &) override
    {
        return std::nullopt;
    }
    std::optional<QString> item(QWidget *, const QString &, const QString &, const QStringList &, int, bool) override
    {
        return std::nullopt;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return path; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, QString *) override
    {
        return {};
    }
    QString existingFolder(QWidget *, const QString &, const QString &) override { return {}; }
    // A dialog run through the prompt counts as cancelled at once, so none waits for a person in
    // the middle of a run.
    int exec(QDialog &) override { return QDialog::Rejected; }
};

/** Answers Yes where a question offers it, the first button otherwise. */
class YesPrompt : public ImportPrompt
{
public:
    int showMessage(QWidget *, const PromptMessage &p_message) override
    {
        // With the buttons No and Yes the answer is 1; with a lone OK, or no button at all, the
        // loop finds nothing and the answer is 0.
        for (qsizetype i = 0; i < p_message.buttons.size(); ++i) {
            if (p_message.buttons.at(i).standard == QMessageBox::Yes)
                return int(i);
        }
        return 0;
    }
};

/** A new local database campaign of 10,000 customers of the category "MEM". */
std::unique_ptr<Campaign> customersDatabase()
{
    LocalDBManager::getInstance()->setPath(folder().path());
    bool ok = false;
    std::unique_ptr<Campaign> campaign(Campaign::newCampaign_LocalDB(
        QStringLiteral("Import"), QStringLiteral(KELVOR_SHARE_DIR "/sqlite_260.sql"), &ok));
    if (!ok)
        return nullptr;
    CustomerCat *category = campaign->addCustomerCat(QStringLiteral("Members"));
    // The same code stands in the fifth field of each line importFile() writes; the two must
    // change together.
    category->setSpecificID(QStringLiteral("MEM"));
    category->save();
    // One transaction spans all the inserts; without it SQLite would commit each save on its own,
    // which is far slower.
    SqlTransaction transaction(campaign->getDatabase());
    for (int i = 0; i < kCustomers; ++i) {
        Customer *customer = campaign->addCustomer(QStringLiteral("Name %1").arg(i), QStringLiteral("First"), category);
        // Codes run from C0 to C9999, while the CSV file uses N0 onwards, so no imported code
        // meets an existing one.
        customer->setSpecificID(QStringLiteral("C%1").arg(i));
        customer->save();
    }
    // The move has to be spelled out: a unique_ptr inside a conditional expression is not moved
    // implicitly, and it cannot be copied. A failed commit gives null, as a failed creation does.
    return transaction.commit() ? std::move(campaign) : nullptr;
}

// Writes the file once for each line count and returns the same path on later calls. The path is
// empty if the file cannot be opened for writing.
QString importFile(int p_lines)
{
    const QString path = folder().filePath(QStringLiteral("customers-%1.csv").arg(p_lines));
    if (QFile::exists(path))
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    for (int i = 0; i < p_lines; ++i)
        file.write(QStringLiteral("\"N%1\",\"Name %1\",\"First %1\",\"M\",\"MEM\",\"login%1\"\n").arg(i).toUtf8());
    return path;
}

/** Reading the file into the import grid, checking every row and creating the customers. */
void ImportCustomers(benchmark::State &state)
{
    const int lines = int(state.range(0));
    ImportPrompt prompt;
    prompt.path = importFile(lines);
    // The prompt lives on this function's stack, so the previous one must be back before
    // returning. That is why failures in the loop break instead of returning.
    Prompt *previous = Prompt::install(&prompt);
    for (auto _ : state) {
        state.PauseTiming();
        // Every iteration needs a new database, since the customers imported by the last one would
        // upset the count below.
        std::unique_ptr<Campaign> campaign = customersDatabase();
        if (!campaign) {
            state.SkipWithError("the campaign of 10,000 customers could not be made");
            break;
        }
        auto dialog = std::make_unique<frmBatchImport>(campaign.get());
        // The types of the fourth to sixth fields, in file order. Column 0 here is the box
        // m_columnType3, and the enum value serves as the index in the box, so the entries must
        // follow the order of the enum.
        const QList<ImportColumn> columns{ImportColumn::Sex, ImportColumn::CategoryCode, ImportColumn::Username};
        for (int column = 0; column < columns.size(); ++column)
            dialog->findChild<QComboBox *>(QStringLiteral("m_columnType%1").arg(column + 3))
                ->setCurrentIndex(int(columns.at(column)));
        state.ResumeTiming();
        dialog->importFromCSV();
        dialog->accept();
        state.PauseTiming();
        // For 20,000 lines the campaign must end with 30,000 customers; a single refused row fails
        // the run rather than making it look faster.
        if (campaign->getNumberOfCustomers() != unsigned(kCustomers + lines)) {
            state.SkipWithError(QStringLiteral("the import created %1 of %2 customers")
                                    .arg(campaign->getNumberOfCustomers() - kCustomers)
                                    .arg(lines)
                                    .toStdString()
                                    .c_str());
            break;
        }
        // The dialog goes before the campaign it points to, and both are destroyed by hand while
        // the clock is stopped; left to the end of the scope, they would be timed.
        dialog.reset();
        campaign.reset();
        state.ResumeTiming();
    }
    Prompt::install(previous);
}
BENCHMARK(ImportCustomers)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Apply(fastestOfFive);

// Built by the first benchmark that asks, before its timed loop, and then shared.
// ReadCustomerCells and OpenBatchAndAddAll must therefore leave it unchanged.
Campaign &customersInFile()
{
    static std::unique_ptr<Campaign> campaign = [] {
        CampaignSize size = quarterOfMedium(1);
        size.customers = kCustomers;
        return CampaignGenerator(size).generate();
    }();
    return *campaign;
}

/** One pass over the rows: every cell of every customer, read once. */
void ReadCustomerCells(benchmark::State &state)
{
    Campaign &campaign = customersInFile();
    const BatchType *type = BatchTypes::of(ObjectType::Customer);
    for (auto _ : state)
        for (unsigned int i = 0; i < campaign.getNumberOfCustomers(); ++i)
            benchmark::DoNotOptimize(type->cells(*campaign.getCustomer(i)));
}
BENCHMARK(ReadCustomerCells)->Unit(benchmark::kMillisecond)->Apply(fastestOfThree);

// Opening, filling and destroying the dialog are all timed. It is never accepted, so the shared
// campaign stays as it was. ReadCustomerCells is the yardstick: main allows five times its cost.
void OpenBatchAndAddAll(benchmark::State &state)
{
    Campaign &campaign = customersInFile();
    for (auto _ : state) {
        frmBatchProcessing dialog(ObjectType::Customer, &campaign);
        dialog.addAll();
        benchmark::DoNotOptimize(dialog.processed().size());
    }
}
BENCHMARK(OpenBatchAndAddAll)->Unit(benchmark::kMillisecond)->Apply(fastestOfThree);

/** Every customer of a file campaign of that many given a new first name in one batch,
 *  through the batch window, from OK to the batch announced. */
void ModifyCustomers(benchmark::State &state)
{
    YesPrompt prompt;
    Prompt *previous = Prompt::install(&prompt);
    for (auto _ : state) {
        state.PauseTiming();
        // A new campaign for each iteration, so that no customer already bears the new first name
        // when the batch starts.
        CampaignSize size = quarterOfMedium(1);
        size.customers = int(state.range(0));
        const std::unique_ptr<Campaign> campaign = CampaignGenerator(size).generate();
        auto dialog = std::make_unique<frmBatchProcessing>(ObjectType::Customer, campaign.get());
        dialog->addAll();
        dialog->findChild<QCheckBox *>(QStringLiteral("m_enable1"))->setChecked(true);
        dialog->findChild<QLineEdit *>(QStringLiteral("m_firstName"))->setText(QStringLiteral("Same"));
        state.ResumeTiming();
        dialog->accept();
        state.PauseTiming();
        // Only the last customer is looked at, as a sample of the whole batch.
        if (campaign->getCustomer(campaign->getNumberOfCustomers() - 1)->getFirstName() != QLatin1String("Same")) {
            state.SkipWithError("the customers were not modified");
            break;
        }
        dialog.reset();
        state.ResumeTiming();
    }
    Prompt::install(previous);
}
BENCHMARK(ModifyCustomers)->Arg(15000)->Arg(60000)->Unit(benchmark::kMillisecond)->Apply(fastestOfFive);

/** Every n-th of the medium campaign's 50,000 orders deleted in one batch. */
void DeleteOrders(benchmark::State &state)
{
    // The step between deleted orders: 5,000 gives 10 and 10,000 gives 5. An argument above 50,000
    // would give 0, and the loop over the positions would never advance.
    const unsigned int every = unsigned(50000 / state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Campaign> campaign = CampaignGenerator(CampaignSize::medium()).generate();
        QList<unsigned int> positions;
        // Positions ascend and are spread over the whole list: with a step of 10 they are 0, 10,
        // 20 up to 49,990.
        for (unsigned int position = 0; position < campaign->getNumberOfOrders(); position += every)
            positions << position;
        state.ResumeTiming();
        // The predicate accepts every object, so the number removed must equal the number of
        // positions asked for.
        const Campaign::RemovalResult result =
            campaign->removeObjects(ObjectType::Order, positions, [](const CampaignObject &) { return true; });
        state.PauseTiming();
        if (result.removed != unsigned(positions.size())) {
            state.SkipWithError("not every order was deleted");
            break;
        }
        campaign.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(DeleteOrders)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Apply(fastestOfFive);

} // namespace

int main(int argc, char **argv)
{
    // Comes before the QApplication, because Qt chooses its platform when that object is
    // constructed.
    drawOffscreenUnlessNamed();
    QApplication application(argc, argv);
    // Each entry divides the first named run by the second and sets a limit. Cost in proportion to
    // the work would give 2 for the import, 4 for the modification and 2 for the deletion;
    // quadratic cost would give 4, 16 and 4, beyond the limits. The names must match the
    // registered functions and arguments.
    return runBenchmarks(argc, argv,
                         {{"importing 20,000 CSV lines over 10,000, into 10,000 customers on SQLite",
                           "ImportCustomers/20000", "ImportCustomers/10000", 3.0},
                          {"opening batch processing over 10,000 customers and Add All, to one pass",
                           "OpenBatchAndAddAll/", "ReadCustomerCells/", 5.0},
                          {"modifying 60,000 customers in one batch over 15,000", "ModifyCustomers/60000",
                           "ModifyCustomers/15000", 5.0},
                          {"deleting 10,000 of 50,000 orders over 5,000", "DeleteOrders/10000", "DeleteOrders/5000",
                           3.0}});
}
