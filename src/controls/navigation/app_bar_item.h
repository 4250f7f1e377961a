#pragma once

// AppBarItem: the root of AppBarControl.qml and CupertinoAppBarControl.qml.
//
// Material form ("AppBar"): a bar "toolbar_height" high (56) on the surface, with
//   - the leading part: "leading", else, with "automatically_imply_leading" (default true), a
//     menu button that opens the screen's start drawer when there is one, or a back button when
//     the screen can be left (render/scaffold_scope.h); "leading_width" wide (56);
//   - the title ("title", a text in title-large, "title_text_style" over it), "title_spacing"
//     (16) after the leading part, or centred with "center_title";
//   - the actions ("actions") in a row at the end, inside "actions_padding";
//   - "color" for title and icons, "bgcolor", "elevation", "shadow_color", "shape",
//     "toolbar_opacity", "force_material_transparency"; while the screen's body is scrolled under
//     the bar, it rises to "elevation_on_scroll" (3) on surface-container.
// iOS form ("CupertinoAppBar"): a bar 44 high on the iOS bar background with a hairline
// "border" below; a back chevron (with "previous_page_title") when the screen can be left, the
// title centred in the iOS title style ("large": a large title below the bar, 96 high in all),
// and "trailing" (else the "actions" row) at the end, inside "padding" (16 at the sides). It
// reports that it obstructs the content behind it only when its background is fully opaque.

#include "controls/navigation/nav_item.h"

class ScaffoldScope;

class AppBarItem : public NavItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool cupertino READ isCupertino WRITE setCupertino NOTIFY formChanged)

public:
    explicit AppBarItem(QQuickItem *parent = nullptr) : NavItem(parent) {}
    ~AppBarItem() override;

    bool isCupertino() const { return cupertino_; }
    void setCupertino(bool on);

    // For tests and the screen: what the bar shows.
    enum class Leading { None, Control, Menu, Back };
    Leading leading() const { return leading_; }
    QQuickItem *titleItem() const { return title_; }
    Surface *background() const { return background_; }
    bool scrolledUnder() const { return scrolledUnder_; }
    bool centeredTitle() const { return centerTitle_; }
    // The iOS bar hides what lies behind it only when its background is opaque.
    bool obstructsContent() const { return obstructs_; }
    double preferredHeight() const { return height_; }

Q_SIGNALS:
    void formChanged();

protected:
    void read(Control &control) override;
    QSizeF layout(const BoxConstraints &constraints, bool place) override;
    void buttonActivated(size_t index) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void readMaterial(Control &c);
    void readCupertino(Control &c);
    void followScope();
    void syncActions(const std::vector<Control *> &actions);

    Surface *background_ = nullptr;
    Surface *border_ = nullptr;
    ControlWidget *leadingWidget_ = nullptr;
    std::vector<NavButton *> autoLeading_; // the automatic button, when shown
    TextSlot *title_ = nullptr;
    TextSlot *previousTitle_ = nullptr;
    ControlWidget *trailing_ = nullptr;
    std::vector<ControlWidget *> actions_;
    QPointer<ScaffoldScope> scope_;

    bool cupertino_ = false, large_ = false, centerTitle_ = false, scrolledUnder_ = false, obstructs_ = true;
    Leading leading_ = Leading::None;
    double height_ = 56, leadingWidth_ = 56, titleSpacing_ = 16, toolbarOpacity_ = 1;
    EdgeInsets actionsPadding_, padding_;
};
