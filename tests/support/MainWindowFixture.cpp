/*
 * Wraps each GUI test in its own temporary folder holding the prefix, the working folder and the
 * data folder, and restores the working folder and XDG_DATA_HOME afterwards. start builds the real
 * forms with the fake message boxes, dialogs and program starter. TearDown undoes SetUp in reverse
 * order: forms first, then the working folder, the environment and the folder itself. The row and
 * cell helpers all go through the gateway list's model.
 */
#include "MainWindowFixture.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTabBar>
#include <QToolButton>
#include <QTreeView>

namespace vellicor::test {

void MainWindowFixture::SetUp() {
    dir_ = std::make_unique<QTemporaryDir>();
    // A failed ASSERT here returns from SetUp and the test body does not run.
    ASSERT_TRUE(dir_->isValid());
    std::filesystem::create_directories(prefix());
    std::filesystem::create_directories(workDir());
    // Saved before the change so TearDown can go back to it.
    oldCwd_ = std::filesystem::current_path();
    std::filesystem::current_path(workDir());
    // The program's own files never go to the user's real data folder.
    if (qEnvironmentVariableIsSet("XDG_DATA_HOME"))
        oldDataHome_ = qgetenv("XDG_DATA_HOME");
    // dataDir() is <tmp>/data/vellicor, so XDG_DATA_HOME is set to <tmp>/data.
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dataDir().parent_path().string()));
}

void MainWindowFixture::TearDown() {
    // The forms are destroyed first, so the settings they write at exit still go to the temporary
    // folders under the changed environment.
    stop();
    std::filesystem::current_path(oldCwd_);
    if (oldDataHome_)
        qputenv("XDG_DATA_HOME", *oldDataHome_);
    else
        qunsetenv("XDG_DATA_HOME");
    // The folder is removed last, after the process has left it as its working folder.
    dir_.reset();
}

void MainWindowFixture::start(int screenWidth) {
    MainWindowEnvironment environment;
    environment.registryPrefix = prefix();
    environment.messages = &messages;
    environment.fileDialogs = &fileDialogs;
    environment.folderDialogs = &folderDialogs;
    environment.screenWidth = screenWidth;
    // Nothing is started: each call records the file and its prefix and returns startAnswer.
    environment.startProgram = [this](const std::filesystem::path& prefix,
                                      const std::filesystem::path& file) {
        startedFiles.push_back(file);
        startedPrefixes.push_back(prefix);
        return startAnswer;
    };
    // Four fifths of the width; 1280 gives a 1280 by 1024 area.
    environment.screenArea = QRect(0, 0, screenWidth, screenWidth * 4 / 5);
    environment.lockWait = lockWait;
    // Replacing forms builds the new ones before the old ones are destroyed.
    forms = std::make_unique<ApplicationForms>(environment);
    forms->mainWindow->show();
}

void MainWindowFixture::stop() {
    forms.reset();
}

// These paths read dir_, so they are valid only between SetUp and TearDown.
std::filesystem::path MainWindowFixture::prefix() const {
    return std::filesystem::path(dir_->path().toStdString()) / "prefix";
}

std::filesystem::path MainWindowFixture::workDir() const {
    return std::filesystem::path(dir_->path().toStdString()) / "work";
}

std::filesystem::path MainWindowFixture::dataDir() const {
    return std::filesystem::path(dir_->path().toStdString()) / "data" / "vellicor";
}

// A separate object from the forms' own, so a test can read and write the prefix without sharing
// their state.
Registry MainWindowFixture::registry() const {
    return Registry(prefix());
}

std::string MainWindowFixture::storedValue(RootKey root, const std::string& key,
                                           const std::string& name) const {
    Registry reg(prefix());
    reg.setRootKey(root);
    // A missing key or value gives an empty string, the same as an empty value.
    if (!reg.openKey(key, KeyOpening::ExistingOnly) || !reg.valueExists(name))
        return {};
    return reg.readBinaryData(name);
}

void MainWindowFixture::selectRows(std::initializer_list<int> rows) {
    selectViewRows(gatewayList(), rows);
}

QString MainWindowFixture::cell(int row, int column) const {
    return viewCell(gatewayList(), row, column);
}

int MainWindowFixture::shownRowCount() const {
    return gatewayList()->model()->rowCount();
}

// Clears the old selection first; a row out of range fails the test and returns, leaving only the
// rows before it selected.
void selectViewRows(QTreeView* view, std::initializer_list<int> rows) {
    view->clearSelection();
    for (int row : rows) {
        // Checked before indexing, since index() gives an invalid index for a row past the end.
        ASSERT_LT(row, view->model()->rowCount());
        view->selectionModel()->select(view->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// data() with no role argument reads the display text.
QString viewCell(const QTreeView* view, int row, int column) {
    return view->model()->index(row, column).data().toString();
}

// The number is put into the name, so 4 gives "Button4".
PictureButton* MainWindowFixture::button(int number) const {
    return control<PictureButton>(QStringLiteral("Button%1").arg(number).toLatin1().constData());
}

// Unlike control, this gives nullptr without failing when no action has that name.
QAction* MainWindowFixture::action(const char* objectName) const {
    return forms->mainWindow->findChild<QAction*>(QString::fromLatin1(objectName));
}

} // namespace vellicor::test
