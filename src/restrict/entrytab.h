#pragma once

#include "restrict/datedentries.h"
#include "restrict/restricttab.h"
#include "store/conversions.h"
#include "ui/screencontext.h"

class QPushButton;
class RestrictGrid;

// What the "Tournaments" and "Seasonal" tabs share: a date box whose leaving looks the date up,
// the list of the date's four entries, five entry boxes under it, and Accept, Save and Exit.
class EntryTab : public RestrictTab
{
    Q_OBJECT
public:
    QLineEdit* dateBox() const override { return m_date; }

protected:
    // prefix names the tab's controls ("tournament" gives tournamentDate, tournamentList, …);
    // playersKeyFilter is the key filter mode of the players box.
    EntryTab(const ScreenContext& context, const QString& prefix, const QString& title,
             Conversions::KeyFilterMode playersKeyFilter, bool rightClickHelp, QWidget* parent);

    // The tab's list of the date's entries, kept by the tab's rules.
    virtual DatedEntries& entries() = 0;

    // What leaving the date box empties besides the list: the five entry boxes.
    virtual void clearForLookup() { clearBoxes(); }

    DatedEntries::Row boxes() const;
    void clearBoxes();
    void showList();
    QPushButton* addButton(const QString& caption, const QString& name, int left);
    QList<QLineEdit*> entryBoxes() const { return {m_start, m_end, m_name, m_players, m_carts}; }
    // The top of the row below the entry boxes.
    static constexpr int BelowBoxes = 250;

    ScreenContext m_context;
    QLineEdit* m_date = nullptr;
    RestrictGrid* m_view = nullptr;
    QLineEdit* m_start = nullptr;
    QLineEdit* m_end = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_players = nullptr;
    QLineEdit* m_carts = nullptr;

private:
    void build(const QString& prefix, const QString& title, Conversions::KeyFilterMode playersKeyFilter);
    QLineEdit* addBox(const QString& name, const QString& caption, QRect place, Conversions::KeyFilterMode keyFilter);
    // Lays out the list: five columns and rows of fixed sizes, the headings in the top row.
    void grdsize2();
    // The leave steps of the date and start boxes; the start box refuses without a date.
    bool dateLeft();
    bool startLeft();
    void rowChosen(int row);
};
