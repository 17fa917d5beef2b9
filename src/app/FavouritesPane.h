#pragma once

#include "app/FavouritesModel.h"
#include "favourites/FavouritesView.h"

#include <QWidget>

class QLabel;
class QMenu;
class QScrollArea;
class QTabBar;
class QTreeView;

namespace vellicor {

class Favourites;
class PictureButton;

// The right pane: the category tabs, the toolbar and the rows of the favourites of the
// category shown, with the command states that follow the selection. The window wires the
// controls to the commands.
class FavouritesPane : public QWidget, public FavouritesView {
public:
    // list: PopupMenu9, shown while no row is selected; selection: PopupMenu10.
    FavouritesPane(QMenu* list, QMenu* selection, QWidget* parent);

    // The favourites the rows show; the category follows the tabs.
    void setFavourites(Favourites& favourites) { favourites_ = &favourites; }

    QMenu* shownMenu() const { return shownMenu_; }
    bool toolBarShown() const;
    void setToolBarShown(bool shown);
    void setMultiSelect(bool on);

    // Controls, for the window to wire.
    QTabBar* categoryTabs() const { return categoryTabs_; }
    QTreeView* list() const { return list_; }
    PictureButton* addToCurrentButton() const { return addToCurrentButton_; }
    PictureButton* deleteButton() const { return deleteButton_; }
    PictureButton* editNoteButton() const { return editNoteButton_; }
    PictureButton* exportListButton() const { return exportListButton_; }
    PictureButton* importListButton() const { return importListButton_; }
    PictureButton* serverTypesButton() const { return serverTypesButton_; }

    // The rows, for the favourites and copy commands.
    FavouriteCategory shownCategory() const override;
    std::vector<int> selectedFavouriteRows() const override;
    void showFavouriteCategory() override;
    void updateFavouriteCommands() override;

private:
    void createToolBar();
    void showMenu(const QPoint& position);

    Favourites* favourites_ = nullptr;
    FavouritesModel model_;
    QMenu* listMenu_;
    QMenu* selectionMenu_;
    QMenu* shownMenu_ = nullptr;

    // Controls; each carries its form name as its objectName.
    QTabBar* categoryTabs_ = nullptr;             // TabControl2
    QScrollArea* toolBar_ = nullptr;              // PageScroller2
    QWidget* buttons_ = nullptr;                  // Panel2
    QLabel* listLabel_ = nullptr;                 // Label2
    QTreeView* list_ = nullptr;                   // ListView2
    PictureButton* addToCurrentButton_ = nullptr; // Button11
    PictureButton* deleteButton_ = nullptr;       // Button12
    PictureButton* editNoteButton_ = nullptr;     // Button13
    PictureButton* exportListButton_ = nullptr;   // Button14
    PictureButton* importListButton_ = nullptr;   // Button15
    PictureButton* serverTypesButton_ = nullptr;  // Button16
};

} // namespace vellicor
