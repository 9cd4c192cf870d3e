#pragma once
#include "pages/objectactions.h"
#include "pages/objectpagerow.h"

#include "foundation/campaignpage.h"

#include <QPointer>

class ElidedLabel;

#include <functional>
#include <memory>
#include <QWidget>

class KELVORObjectInfos;
class KELVORObjectModifier;
class KELVORTable;
class FormBuilder;
class ObjectPageWindow;
class PanelArrangement;
class QGroupBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSplitter;

/** The list-and-edit frame of one object type, as its row describes it: a title with the
 *  count of objects and a second figure, the object table, the panel of the current object
 *  with the action buttons below it, the inline form that adds objects, the category
 *  manager's button, and Find (the standard key) that toggles the table's filter bar.
 *
 *  Every action acts on the current row's object by its stored id (ObjectActions) and does
 *  nothing without a current row. The frame follows the campaign (CampaignFollower): a
 *  notice of a type it shows, whoever made the change (the frame itself, another window,
 *  a peer of a shared campaign), reloads it, keeping the current object and the scroll
 *  position; a reload reaches the open category manager.
 *
 *  A page with actions of its own adds its buttons with `addButton` (among those that act on
 *  the current object) or `addAbovePanel` (above the panel), and acts through `actions()`
 *  and `currentId()`. Where the panel stands below the list across the page, its parts
 *  stand otherwise (PanelArrangement). Widgets carry the object names of their members. */
class ObjectPage : public QWidget, public CampaignPage
{
    Q_OBJECT

public:
    /** The row must outlive the frame (the rows of `PageRows` live as long as the program);
     *  the campaign is not owned. */
    ObjectPage(const ObjectPageRow &p_row, KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);
    ~ObjectPage() override;

    /** A push button of a page's own, with its icon (icons folder) and object name. */
    static QPushButton *pageButton(const QString &p_text, const char *p_icon, const char *p_name);

    const ObjectPageRow &row() const { return m_row; }
    KELVOR::Campaign *campaign() const { return m_campaign; }
    KELVORTable *table() const { return m_table; }
    const ObjectActions &actions() const { return m_actions; }
    /** The stored id of the current row's object (for the payments page: of the
     *  customer); none without a current row. */
    std::optional<quint32> currentId() const;

    /** Puts a control of the page's own among the buttons that act on the current object
     *  (in the row under its facts, or their column beside them), at that position (0:
     *  first, -1: last). */
    void addButton(QWidget *p_button, int p_position = -1);
    /** Puts a widget above the panel, in the order of the calls. */
    void addAbovePanel(QWidget *p_widget);
    /** "Add &Via Copy" above the panel, after what is there already, making a copy of the
     *  current object (`addViaCopy`). */
    QPushButton *addCopyAbovePanel();
    /** Puts a widget below the panel, above the category manager's button, in the order of
     *  the calls. */
    void addBelowPanel(QWidget *p_widget);
    /** Puts a widget into the panel, below the object's facts and above the button row;
     *  one that acts on the current object (p_acting) stands among its buttons where the
     *  panel stands across the page. */
    void addToPanel(QWidget *p_widget, bool p_acting = false);
    /** Replaces the title the row gave; p_name, the name it holds (a vendor's), is what
     *  shortens first when room is short. */
    void setTitle(const QString &p_title, const QString &p_name);

    /** What the frame shows (ObjectTypes::shownBy of its type, and what its Categories
     *  button manages): a notice of one of them refreshes it (CampaignFollower). */
    QList<KELVOR::ObjectType> shownTypes() const;
    /** What "Add" of the main window does on this page (Add Order...): nothing unless a
     *  page of its own sets it. */
    void setAddAction(std::function<void()> p_add) { m_add = std::move(p_add); }
    void addObject() override;
    /** The Categories button's window (see modifyCat). */
    void manageCategories() override;
    /** Runs the type's editor to add an object (`ObjectActions::add`, with those values);
     *  an object added counts as a change of the frame. The stored id of the one added. */
    std::optional<quint32> addThroughEditor(const QVariantMap &p_in = {});

    /** Empties the inline form that adds objects, as its Clear button does; nothing
     *  without one. */
    void clearNewForm();

    /** Whether the frame changed the campaign since it was made: an object added in its
     *  form, one modified, deleted or copied. */
    bool hasChanged() const { return m_changed; }

    /** The category manager, once opened. */
    ObjectPageWindow *categoryManager() const;
    /** Puts the cursor in the first field of the inline form, when the frame has one. */
    void focusNewForm();

public Q_SLOTS:
    void findObject();
    void reloadUI() override;
    void changeInfos();
    void deleteObject();
    void modifyObject();
    void modifyCat();
    void addViaCopy();

Q_SIGNALS:
    /** After the frame changed the campaign; reloads nothing (the campaign's own notices
     *  do). */
    void pleaseReload();
    /** At every reload: the open category manager reloads with the frame. */
    void reloadChilds();

private:
    /** A text of the row, translated in its context. */
    QString text(const char *p_text) const;
    void createUI();
    void createPanel(FormBuilder &p_right);
    QPushButton *createButton(PageButton p_button, const char *p_name, const QString &p_text, const char *p_icon,
                              const char *p_tip);
    void updateCounts(bool p_opening);
    /** What the Categories button manages; none without. */
    std::optional<KELVOR::ObjectType> categoryType() const;
    void changed();

    const ObjectPageRow &m_row;
    KELVOR::Campaign *m_campaign;
    ObjectActions m_actions;
    ElidedLabel *m_title = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_figure = nullptr;
    KELVORObjectInfos *m_infos = nullptr;
    KELVORObjectModifier *m_newForm = nullptr;
    KELVORTable *m_table = nullptr;
    QGroupBox *m_infoGroup = nullptr;
    QGridLayout *m_actionRow = nullptr;
    QWidget *m_infoScroll = nullptr;
    /** The panel's parts (the facts' group, the New form). */
    QSplitter *m_panels = nullptr;
    /** Where the panel's parts stand; the placement of the panel keeps it once made. */
    PanelArrangement *m_arrangement = nullptr;
    std::unique_ptr<PanelArrangement> m_ownArrangement;
    QPushButton *m_btnCopy = nullptr;
    QPushButton *m_btnModify = nullptr;
    QPushButton *m_btnDelete = nullptr;
    QGroupBox *m_newGroup = nullptr;
    QPushButton *m_btnCategories = nullptr;
    QPointer<ObjectPageWindow> m_catManager;
    bool m_changed = false;
    std::function<void()> m_add;
};
