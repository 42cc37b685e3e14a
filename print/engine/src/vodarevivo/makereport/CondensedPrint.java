package vodarevivo.makereport;

import com.google.zxing.WriterException;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;

/**
 * The condensed print for filing on paper: the T1's identification and
 * mailing address first, with the eligible dependant the return claims for,
 * then the person's barcode archive, the T1 record then each statement
 * record, as PDF417 symbols, one symbol per page, each with the lines it
 * carries listed below it (line, caption and amount, as the return's forms
 * hold them), then the sales of shares Schedule 3 lists (the symbols carry
 * only their totals), and last the certification with lines to sign and
 * date, as on the client copy: what is mailed is a return the person can
 * sign and check.
 */
final class CondensedPrint
{
    private static final float MODULE = 1.1f;
    /** Lines a symbol carries at most: its listing fits on its page below it. */
    private static final int LINES_PER_SYMBOL = 16;
    static final String TITLE = "T1 " + ReturnFile.TAX_YEAR + " - Income Tax and Benefit Return: 2D barcode print";
    static final String CARRIED = "Lines this barcode carries";
    /** How every province's and territory's tax form code ends (ON428, MB428). */
    private static final String PROVINCIAL_TAX_CODE = "428";
    /** The Schedule 5 fields that name the eligible dependant, in the order they print. */
    /** The Schedule 3 lines that total its sales of shares: proceeds, and gain or loss. */
    private static final List<String> SALES_TOTAL_LINES = List.of("13199", "13200");
    private static final List<String> DEPENDANT_FIELDS =
        List.of("DependantName", "DependantBirthDate", "line55295DependantSIN", "DependantNetIncome");

    private final ReportPdf pdf;
    private final FormPrinter forms;
    private final PersonInfo person;
    private final T1Printer t1;
    private final Layouts layouts;
    private final List<ReturnFile.Dependant> dependants;

    CondensedPrint(ReportPdf pdf, FormPrinter forms, PersonInfo person, T1Printer t1, Layouts layouts,
                   List<ReturnFile.Dependant> dependants)
    {
        this.pdf = pdf;
        this.forms = forms;
        this.person = person;
        this.t1 = t1;
        this.layouts = layouts;
        this.dependants = dependants;
    }

    void print() throws IOException
    {
        final List<byte[]> records = person.person == null ? List.of() : person.person.barcodeRecords;
        final List<String> labels = new ArrayList<>();
        final List<BarcodeRecord.Part> symbols = new ArrayList<>();
        for (int r = 0; r < records.size(); ++r) {
            final List<BarcodeRecord.Part> parts =
                new BarcodeRecord(records.get(r)).parts(Pdf417.MAX_BYTES, LINES_PER_SYMBOL);
            for (int p = 0; p < parts.size(); ++p) {
                symbols.add(parts.get(p));
                labels.add((r == 0 ? "T1 return record" : "Statement record " + r)
                           + (parts.size() > 1 ? ", part " + (p + 1) + " of " + parts.size() : ""));
            }
        }

        // The identification page: the symbols carry the figures, this page
        // says whose return it is, where the agency writes back and who the
        // return claims for.
        if (person.hasT1() || symbols.isEmpty()) {
            pdf.newPage();
            forms.titleBlock(TITLE);
            if (person.hasT1()) {
                t1.identification(person.t1, person.layout);
                eligibleDependant();
            }
        }
        if (symbols.isEmpty()) {
            // The condition that failed first, then the rule whole: the
            // preparer learns what to mend, not only what is needed.
            final String reason = BarcodeEligibility.reason(person);
            pdf.paragraph("This return has no 2D barcode" + (reason.isEmpty() ? "" : ": " + reason + ".")
                          + (reason.isEmpty() ? ": a" : " A") + " T1 with a valid social insurance number is needed, "
                          + "for a person who did not enter or leave Canada in the year.");
            // Without symbols the page lists the T1's lines themselves.
            if (person.hasT1())
                for (FormPrinter.Row r : forms.rows(person.t1, person.layout, false))
                    if (r.boxed() && "amount".equals(r.field.kind))
                        forms.printRow(r);
            provincialLines();
        }
        final CarriedLines carried = new CarriedLines(forms, layouts, person);
        for (int s = 0; s < symbols.size(); ++s) {
            pdf.newPage();
            forms.titleBlock(TITLE);
            pdf.line("Barcode " + (s + 1) + " of " + symbols.size() + ": " + labels.get(s));
            try {
                pdf.modules(Pdf417.modules(symbols.get(s).bytes), MODULE, MODULE);
            } catch (WriterException e) {
                throw new IOException("a barcode record could not be encoded", e);
            }
            if (symbols.get(s).items.isEmpty())
                continue;
            pdf.heading(CARRIED);
            // The T1's lines need no heading of their own until another
            // form's have stood above them.
            String form = CarriedLines.T1_FORM;
            for (BarcodeRecord.Item item : symbols.get(s).items) {
                final CarriedLines.Line line = carried.of(item.text);
                if (!line.form.equals(form))
                    pdf.heading(line.form);
                form = line.form;
                pdf.boxedRow(line.code, line.caption, line.shown, false);
                if (!line.caption.isEmpty())
                    forms.noteBeside(line.code);
            }
        }
        sales();
        // What line 42800 leaves out is said beside it even when no symbol
        // lists the line: the T1's line, then the note, before the person signs.
        if (person.hasT1() && forms.leftOutNotePending())
            for (FormPrinter.Row r : forms.rows(person.t1, person.layout, false))
                if (r.boxed() && LeftOutLines.NOTE_LINE.equals(r.field.line))
                    forms.printRow(r);
        // A nil line 42800 prints no line: the note stands alone.
        if (person.hasT1())
            forms.leftOutNoteIfPending();
        if (person.hasT1())
            t1.certification();
        if (person.hasT1())
            PaperMailing.print(pdf, person);
    }

    /**
     * The province's or territory's tax form (its 428) line by line under
     * its own title: without a symbol nothing else carries the provincial
     * tax worked on it (a newcomer's prorated credits above all), and its
     * lines bear numbers of their own the T1's list does not hold.
     */
    private void provincialLines() throws IOException
    {
        if (person.person == null)
            return;
        for (ReturnFile.Item item : person.person.items) {
            if (item.kind != ReturnFile.KIND_FORM || item == person.t1)
                continue;
            final Layouts.Layout layout = layouts.find(item.kind, item.type);
            if (layout == null || layout.info.strCode == null || !layout.info.strCode.trim().endsWith(PROVINCIAL_TAX_CODE))
                continue;
            pdf.heading(FormPrinter.formTitle(layout));
            for (FormPrinter.Row r : forms.rows(item, layout, false))
                if (r.boxed() && "amount".equals(r.field.kind))
                    forms.printRow(r);
        }
    }

    /**
     * The sales of shares and fund units that Schedule 3 lists, with their
     * total proceeds (line 13199) and gain or loss (line 13200): the
     * barcode carries only the two totals, and the agency asks for the
     * sales behind them. Nothing when the return lists no sale.
     */
    private void sales() throws IOException
    {
        final ReturnFile.Item sch3 = ShareRows.schedule3Of(person.person);
        final List<ShareRows.Row> rows = sch3 == null ? List.of() : ShareRows.of(sch3);
        if (rows.isEmpty())
            return;
        pdf.newPage();
        forms.titleBlock(TITLE);
        pdf.heading("Schedule 3: " + ShareRows.HEADING);
        ShareRows.print(pdf, rows);
        final Layouts.Layout layout = layouts.find(sch3.kind, sch3.type);
        if (layout == null)
            return;
        for (FormPrinter.Row r : forms.rows(sch3, layout, false))
            if (r.boxed() && SALES_TOTAL_LINES.contains(r.field.line))
                forms.printRow(r);
    }

    /**
     * The eligible dependant as the return's Schedule 5 names them (name,
     * date of birth, S.I.N. masked like every other, net income), with the
     * relationship the family's dependant table gives that name. Nothing
     * when the return has no Schedule 5 or it names no one.
     */
    private void eligibleDependant() throws IOException
    {
        if (person.person == null)
            return;
        for (ReturnFile.Item item : person.person.items) {
            if (item.kind != ReturnFile.KIND_FORM || item.type != TaxFormType.CONST_SCH5)
                continue;
            final Layouts.Layout layout = layouts.find(item.kind, item.type);
            if (layout == null)
                return;
            final List<String[]> entries = new ArrayList<>();
            String name = "";
            for (String fieldName : DEPENDANT_FIELDS) {
                final Layouts.Field f = layout.named(fieldName);
                if (f == null)
                    continue;
                final String value = forms.printed(f, item.values.get(f.id));
                if (value.isEmpty())
                    continue;
                if ("DependantName".equals(fieldName))
                    name = value;
                entries.add(new String[] {f.caption, value});
            }
            if (name.isEmpty())
                return;
            pdf.heading("Eligible dependant (Schedule 5)");
            for (String[] e : entries)
                pdf.entry(e[0], e[1]);
            final ReturnFile.Dependant listed = listedAs(name);
            if (listed != null && !listed.describe().isEmpty())
                pdf.entry("In the family's dependants", listed.describe());
            return;
        }
    }

    /** The dependant table's entry of that name, first and last name in either order; null when none. */
    private ReturnFile.Dependant listedAs(String name)
    {
        final String wanted = name.trim().replaceAll("\\s+", " ").toLowerCase(java.util.Locale.ROOT);
        for (ReturnFile.Dependant d : dependants) {
            if (!d.isUsed())
                continue;
            final String first = d.firstName.trim().toLowerCase(java.util.Locale.ROOT);
            final String last = d.lastName.trim().toLowerCase(java.util.Locale.ROOT);
            if (wanted.equals((first + " " + last).trim()) || wanted.equals((last + " " + first).trim())
                || wanted.equals((last + ", " + first).trim()))
                return d;
        }
        return null;
    }
}
