/*
 * Builds the right pane, stacked top to bottom: a scrollable row of picture buttons, a caption, a
 * report list over the pane's own FavouritesModel, and bottom tabs with one tab per category-table
 * entry. The shown category is the current tab's index. showFavouriteCategory() reloads the model
 * with that category. updateFavouriteCommands() enables the row commands and picks the context
 * menu according to whether a row is selected. A right-click pops up whichever menu that last
 * update picked.
 */
#include "app/FavouritesPane.h"

#include "app/PaneParts.h"
#include "app/Pictures.h"
#include "data/FavouriteCategoryTable.h"
#include "ui/ReportListView.h"

#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QTabBar>
#include <QTreeView>

namespace vellicor {

namespace {

// Tab labels follow the table's order, so a tab's index is the category value that shownCategory()
// casts it to.
QStringList categoryNames() {
    QStringList names;
    for (const FavouriteCategoryFacts& category : kFavouriteCategoryTable)
        names << QString::fromUtf8(category.name);
    return names;
}

} // namespace

FavouritesPane::FavouritesPane(QMenu* list, QMenu* selection, QWidget* parent)
    : QWidget(parent), listMenu_(list), selectionMenu_(selection) {
    setObjectName(QStringLiteral("TabControl2Pane"));
    setMinimumWidth(180);
    buttons_ = new QWidget;
    buttons_->setObjectName(QStringLiteral("Panel2"));
    toolBar_ = makeScroller(QStringLiteral("PageScroller2"), buttons_, this);
    listLabel_ = makePaneLabel(QStringLiteral("Label2"), QStringLiteral("常用Gateway列表"), this);
    // Starting widths of the five model columns, in column order.
    list_ = makeReportListView(QStringLiteral("ListView2"), &model_, {110, 36, 110, 75, 86}, this);
    categoryTabs_ = makeBottomTabs(QStringLiteral("TabControl2"), categoryNames(), this);
    // The buttons come after the list in the focus chain, as the form has them.
    createToolBar();
    stackPane(this, {toolBar_, listLabel_, list_, categoryTabs_});

    connect(list_, &QWidget::customContextMenuRequested, this, &FavouritesPane::showMenu);
}

// Each entry fills one member button. Its number matches the ButtonN form name noted beside that
// member in the header.
void FavouritesPane::createToolBar() {
    addToolButtons(buttons_,
                   {{&addToCurrentButton_, 11, " 添加到||当前列表", "添加所选常用Gateway到当前列表",
                     PictureButtonKind::Command, nullptr, mpAdd},
                    {&deleteButton_, 12, "删除", "删除所选Gateway", PictureButtonKind::Command,
                     nullptr, mpDelete},
                    {&editNoteButton_, 13, "修改说明", "修改Gateway说明和所支持游戏",
                     PictureButtonKind::Command, nullptr, mpChange},
                    {&exportListButton_, 14, "导出列表", "导出所有常用Gateway到列表文件",
                     PictureButtonKind::Command, nullptr, mpExport},
                    {&importListButton_, 15, "导入列表", "从列表文件导入Gateway到常用列表",
                     PictureButtonKind::Command, nullptr, mpImport},
                    {&serverTypesButton_, 16, "服务器说明", "关于服务器类型的说明",
                     PictureButtonKind::Command, nullptr, mpInformation}});
}

FavouriteCategory FavouritesPane::shownCategory() const {
    const int index = categoryTabs_->currentIndex();
    // An index outside the category range, such as -1 when the bar has no current tab, falls back
    // to category 0.
    return static_cast<FavouriteCategory>(index >= 0 && index < kFavCategoryCount ? index : 0);
}

std::vector<int> FavouritesPane::selectedFavouriteRows() const {
    return selectedRows(list_);
}

void FavouritesPane::showFavouriteCategory() {
    // Without favourites the model stays as it is, but the commands still follow the selection.
    if (favourites_)
        model_.show(*favourites_, shownCategory());
    updateFavouriteCommands();
}

void FavouritesPane::updateFavouriteCommands() {
    const bool selected = firstSelectedRow(list_) >= 0;
    // Export, import and server types stay enabled; only these three commands act on selected
    // rows.
    for (PictureButton* button : {addToCurrentButton_, deleteButton_, editNoteButton_})
        button->setEnabled(selected);
    // PopupMenu10 while a row is selected, PopupMenu9 otherwise.
    switchListMenu(list_, shownMenu_, selected ? selectionMenu_ : listMenu_);
}

bool FavouritesPane::toolBarShown() const {
    // Uses isHidden rather than isVisible, so the answer stays correct while the pane itself is
    // hidden.
    return !toolBar_->isHidden();
}

void FavouritesPane::setToolBarShown(bool shown) {
    toolBar_->setVisible(shown);
}

void FavouritesPane::setMultiSelect(bool on) {
    vellicor::setMultiSelect(list_, on);
}

void FavouritesPane::showMenu(const QPoint& position) {
    // Nothing pops up until a command update has chosen a menu. The position comes in viewport
    // coordinates and is mapped to the screen.
    if (shownMenu_)
        shownMenu_->popup(list_->viewport()->mapToGlobal(position));
}

} // namespace vellicor
