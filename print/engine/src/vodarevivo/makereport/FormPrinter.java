package vodarevivo.makereport;

import java.io.IOException;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;

/**
 * Prints one form, slip or note as its layout says: a title block (the
 * form's name and number, the tax year, the person's name and S.I.N.), then
 * its fields under their section headings. A line or box prints as caption,
 * number and amount in boxes; an answer, name or working figure as caption
 * and value; what the layout marks as not printed never prints, nor does a
 * field left empty or at its unanswered start value.
 */
final class FormPrinter
{
    /** Captions that close a group of lines: their amount is ruled off. */
    private static final String[] TOTAL_WORDS = {"total", "net income", "taxable income", "refund",
                                                 "balance owing", "net federal tax"};

    private final ReportPdf pdf;
    private final Layouts layouts;
    private final Sins sins;
    private final PersonInfo person;
    /** The note beside line 42800, read at its first use; null until then. */
    private String leftOutNote;
    private boolean leftOutNotePrinted;

    FormPrinter(ReportPdf pdf, Layouts layouts, Sins sins, PersonInfo person)
    {
        this.pdf = pdf;
        this.layouts = layouts;
        this.sins = sins;
        this.person = person;
    }

    /** One printed row of a form. */
    static final class Row
    {
        final Layouts.Field field;
        final String value;

        Row(Layouts.Field field, String value)
        {
            this.field = field;
            this.value = value;
        }

        boolean boxed()
        {
            return "line".equals(field.role);
        }
    }

    /** Whether a layout folder describes the item's type; the job stops at an item without one. */
    boolean hasLayout(ReturnFile.Item item)
    {
        return layouts.find(item.kind, item.type) != null;
    }

    /** Prints the item; false when it has nothing to print (or no layout: see hasLayout). */
    boolean print(ReturnFile.Item item) throws IOException
    {
        final Layouts.Layout layout = layouts.find(item.kind, item.type);
        if (layout == null)
            return false;
        final List<Row> rows = rows(item, layout, false);
        if (rows.isEmpty())
            return false;
        if (item.kind == ReturnFile.KIND_SLIP)
            printSlip(item, layout, rows);
        else
            printForm(item, layout, rows);
        return true;
    }

    /** The printable rows of an item, in layout order; spouse figures only when asked for. */
    List<Row> rows(ReturnFile.Item item, Layouts.Layout layout, boolean withSpouse)
    {
        final List<Row> rows = new ArrayList<>();
        // A line the form's calculation does not compute says so: an empty
        // line would read as a credit worked out to nothing.
        final java.util.Set<String> notComputed = LeftOutLines.fieldsOf(item, layout);
        for (Layouts.Field f : layout.fields) {
            if ("no".equals(f.role) || (!withSpouse && "spouse".equals(f.role)))
                continue;
            final String value = notComputed.contains(f.name) ? LeftOutLines.NOT_COMPUTED
                                                              : printed(f, item.values.get(f.id));
            if (!value.isEmpty())
                rows.add(new Row(f, value));
        }
        return rows;
    }

    /** A field's value as printed: formatted, and a S.I.N. masked unless the flag asks for it whole. */
    String printed(Layouts.Field f, Object value)
    {
        final String shown = Amounts.shown(f, value);
        if (shown.isEmpty())
            return shown;
        return Sins.isSinField(f) ? sins.number(shown) : sins.text(shown);
    }

    void titleBlock(String title) throws IOException
    {
        pdf.title(title);
        final String who = person.name();
        final String sin = person.sin();
        pdf.line(PersonInfo.join("    ", "Tax year " + ReturnFile.TAX_YEAR, who.isEmpty() ? "" : "Name: " + who,
                                 sin.isEmpty() ? "" : "S.I.N.: " + sins.number(sin)));
    }

    /** The form's title as the agency names it: its number, then its name when that does not already say it. */
    static String formTitle(Layouts.Layout layout)
    {
        final String code = layout.info.strCode == null ? "" : layout.info.strCode.trim();
        String title = layout.info.strTitle == null ? "" : layout.info.strTitle.trim();
        if (!code.isEmpty() && title.startsWith(code))
            title = withoutLeadingSeparators(title.substring(code.length()));
        // A title that already holds the code ("Return Summary" of the
        // "Summary") reads on its own.
        if (code.isEmpty() || title.toLowerCase(Locale.ROOT).contains(code.toLowerCase(Locale.ROOT)))
            return title.isEmpty() ? code : title;
        return title.isEmpty() ? code : code + " - " + title;
    }

    /**
     * The text without the white space, colons and dashes it starts with
     * (what stands between a title's code and its name), by a plain loop:
     * no pattern to compile at a run's first print.
     */
    static String withoutLeadingSeparators(String text)
    {
        int start = 0;
        while (start < text.length() && " \t\n\013\f\r:–-".indexOf(text.charAt(start)) >= 0)
            ++start;
        return text.substring(start);
    }

    void printForm(ReturnFile.Item item, Layouts.Layout layout, List<Row> rows) throws IOException
    {
        pdf.newPage();
        titleBlock(formTitle(layout));
        final List<ShareRows.Row> sales = ShareRows.of(item);
        if (sales.isEmpty())
            printRows(rows, null);
        else
            printRowsWithSales(layout, rows, sales);
    }

    /**
     * Schedule 3's lines with its sales of shares listed where the agency's
     * form lists them: under the heading of their section, above their
     * total (line 13199) and the gain or loss (line 13200).
     */
    private void printRowsWithSales(Layouts.Layout layout, List<Row> rows, List<ShareRows.Row> sales)
        throws IOException
    {
        final Layouts.Field anchor = layout.named(ShareRows.ANCHOR_FIELD);
        final int anchorAt = anchor == null ? -1 : layout.fields.indexOf(anchor);
        final String salesHeading = anchor == null || anchor.section == null || anchor.section.isEmpty()
                                        ? ShareRows.HEADING : anchor.section;
        boolean salesPrinted = false;
        String last = null;
        for (Row r : rows) {
            final String s = r.field.section == null ? "" : r.field.section;
            final boolean atSales = !salesPrinted && anchorAt >= 0 && layout.fields.indexOf(r.field) >= anchorAt;
            if (atSales && !salesHeading.equals(s)) {
                // Nothing of the sales' own section is printed: they stand alone.
                pdf.heading(salesHeading);
                last = salesHeading;
                ShareRows.print(pdf, sales);
                salesPrinted = true;
            }
            if (!s.isEmpty() && !s.equals(last))
                pdf.heading(s);
            last = s;
            if (atSales && !salesPrinted) {
                ShareRows.print(pdf, sales);
                salesPrinted = true;
            }
            printRow(r);
        }
        if (!salesPrinted) {
            pdf.heading(salesHeading);
            ShareRows.print(pdf, sales);
        }
    }

    /** Rows under their section headings; a heading printed only above a row of its own. */
    void printRows(List<Row> rows, java.util.function.Function<String, String> headingOf) throws IOException
    {
        String last = null;
        for (Row r : rows) {
            final String s = r.field.section == null ? "" : r.field.section;
            final String heading = headingOf == null ? s : headingOf.apply(s);
            if (heading != null && !heading.isEmpty() && !heading.equals(last))
                pdf.heading(heading);
            last = heading;
            printRow(r);
        }
    }

    void printRow(Row r) throws IOException
    {
        if (r.boxed())
            pdf.boxedRow(r.field.line, r.field.caption, r.value, isTotal(r.field));
        else
            pdf.entry(r.field.caption, r.value);
        if (r.boxed())
            noteBeside(r.field.line);
    }

    /** After the line of that number, what the return says of it (line 42800: what its calculation left out). */
    void noteBeside(String line) throws IOException
    {
        if (LeftOutLines.NOTE_LINE.equals(line) && !leftOutNote().isEmpty()) {
            pdf.paragraph(leftOutNote);
            leftOutNotePrinted = true;
        }
    }

    /**
     * The note of line 42800 when no line printed so far has had it: where
     * line 42800 is nil its line does not print, and the note still says
     * what the return leaves out (and what that loses).
     */
    void leftOutNoteIfPending() throws IOException
    {
        if (!leftOutNotePending())
            return;
        pdf.paragraph(leftOutNote);
        leftOutNotePrinted = true;
    }

    /** Whether there is a note beside line 42800 that no line printed so far has had. */
    boolean leftOutNotePending()
    {
        return !leftOutNotePrinted && !leftOutNote().isEmpty();
    }

    private String leftOutNote()
    {
        if (leftOutNote == null)
            leftOutNote = LeftOutLines.noteOf(person.person, layouts);
        return leftOutNote;
    }

    private void printSlip(ReturnFile.Item item, Layouts.Layout layout, List<Row> rows) throws IOException
    {
        pdf.title(formTitle(layout));
        final List<String> issuer = new ArrayList<>();
        for (Row r : rows)
            if (r.field.namesItem)
                issuer.add(r.value);
        final String who = person.name();
        pdf.line(PersonInfo.join("    ", issuer.isEmpty() ? "" : "Issuer: " + String.join(", ", issuer),
                                 "Tax year " + ReturnFile.TAX_YEAR,
                                 who.isEmpty() ? "" : "Recipient: " + who,
                                 person.sin().isEmpty() ? "" : "S.I.N.: " + sins.number(person.sin())));
        final List<Row> boxes = new ArrayList<>();
        for (Row r : rows)
            if (!r.field.namesItem)
                boxes.add(r);
        printRows(boxes, s -> null);
    }

    static boolean isTotal(Layouts.Field f)
    {
        final String caption = f.caption.toLowerCase(Locale.ROOT);
        for (String word : TOTAL_WORDS)
            if (caption.startsWith(word) || caption.contains(" " + word))
                return true;
        return false;
    }
}
