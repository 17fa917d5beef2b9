#include "app/MainWindow.h"

#include "app/PictureButton.h"
#include "app/Pictures.h"
#include "editing/EditingCommands.h"
#include "favourites/CopyCommands.h"
#include "favourites/FavouriteCommands.h"
#include "games/GameLauncher.h"
#include "games/SettingsCommand.h"
#include "tester/ConnectionTests.h"

#include <QFrame>
#include <QHBoxLayout>

namespace vellicor {

void MainWindow::createToolBars() {
    struct ButtonRow {
        PictureButton* MainWindow::*button;
        int number;
        const char* caption;
        const char* hint;
        PictureButtonKind kind;
        QMenu* menu;
        std::function<void()> command; // none: the button only opens its menu
        int picture;
    };
    const ButtonRow rows[] = {
        {&MainWindow::runButton_, 0, "运行游戏", "运行游戏", PictureButtonKind::Combo, runMenu_,
         [this] { games_->runGame(selectedGame()); }, -1},
        {&MainWindow::addButton_, 1, "添加", "添加Gateway", PictureButtonKind::Command, nullptr,
         [this] { editing_->addGateway(); }, mpAdd},
        {&MainWindow::modifyButton_, 2, "修改", "修改Gateway", PictureButtonKind::Command, nullptr,
         [this] { editing_->modifyGateways(); }, mpChange},
        {&MainWindow::deleteButton_, 3, "删除", "删除所选Gateway", PictureButtonKind::Command,
         nullptr, [this] { editing_->deleteGateways(); }, mpDelete},
        {&MainWindow::testButton_, 4, "测试", "测试Gateway", PictureButtonKind::Combo, testMenu_,
         [this] { tests_->testSelectedGateways(); }, mpTest},
        {&MainWindow::exportButton_, 5, "导出", "导出Gateway到注册表", PictureButtonKind::Menu,
         exportMenu_, nullptr, mpExport},
        {&MainWindow::copyButton_, 6, "复制到", "复制所选Gateway到其它列表",
         PictureButtonKind::Menu, copyMenu_, nullptr, mpCopy},
        {&MainWindow::settingsButton_, 7, "设置", "设置程序选项和游戏文件",
         PictureButtonKind::Command, nullptr, [this] { settingsCommand_->editSettings(); },
         mpSettings},
        {&MainWindow::addToCurrentButton_, 11, " 添加到||当前列表", "添加所选常用Gateway到当前列表",
         PictureButtonKind::Command, nullptr, [this] { copying_->copyFavouritesToCurrentList(); },
         mpAdd},
        {&MainWindow::deleteFavouriteButton_, 12, "删除", "删除所选Gateway",
         PictureButtonKind::Command, nullptr, [this] { favourites_->deleteFavourites(); },
         mpDelete},
        {&MainWindow::editNoteButton_, 13, "修改说明", "修改Gateway说明和所支持游戏",
         PictureButtonKind::Command, nullptr, [this] { favourites_->editFavouriteNotes(); },
         mpChange},
        {&MainWindow::exportListButton_, 14, "导出列表", "导出所有常用Gateway到列表文件",
         PictureButtonKind::Command, nullptr, [this] { favourites_->exportFavouritesList(); },
         mpExport},
        {&MainWindow::importListButton_, 15, "导入列表", "从列表文件导入Gateway到常用列表",
         PictureButtonKind::Command, nullptr, [this] { favourites_->importFavouritesList(); },
         mpImport},
        {&MainWindow::serverTypesButton_, 16, "服务器说明", "关于服务器类型的说明",
         PictureButtonKind::Command, nullptr, [this] { favourites_->showServerTypes(); },
         mpInformation},
    };

    auto* left = new QHBoxLayout(gatewayButtons_);
    auto* right = new QHBoxLayout(favouriteButtons_);
    for (QHBoxLayout* layout : {left, right}) {
        layout->setContentsMargins(2, 1, 2, 1);
        layout->setSpacing(1);
    }
    for (const ButtonRow& row : rows) {
        const bool onLeft = row.number < 10;
        // "||" marks the line break of a two-line caption.
        QString caption = QString::fromUtf8(row.caption);
        caption.replace(QStringLiteral("||"), QStringLiteral("\n"));
        auto* button = new PictureButton(QStringLiteral("Button%1").arg(row.number), caption,
                                         QString::fromUtf8(row.hint),
                                         onLeft ? gatewayButtons_ : favouriteButtons_);
        this->*row.button = button;
        button->setKind(row.kind, row.menu);
        if (row.picture >= 0)
            button->setIcon(buttonIcon(row.picture));
        if (row.command)
            connect(button, &QToolButton::clicked, this,
                    [this, command = row.command] { guarded(command); });
        (onLeft ? left : right)->addWidget(button);
        if (button == runButton_) {
            button->setIconSize(QSize(32, 32));
            auto* divider = new QFrame(gatewayButtons_);
            divider->setObjectName(QStringLiteral("Divider1"));
            divider->setFrameShape(QFrame::VLine);
            divider->setFrameShadow(QFrame::Sunken);
            left->addWidget(divider);
        }
    }
    left->addStretch(1);
    right->addStretch(1);
}

} // namespace vellicor
