package vodarevivo.makereport;

import com.google.zxing.WriterException;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;

/**
 * The condensed print for filing on paper: the T1's identification and
 * mailing address first, then the person's barcode archive, the T1 record
 * then each statement record, as PDF417 symbols, one symbol per page, with
 * the T1's lines and amounts listed beside them, and last the certification
 * with lines to sign and date, as on the client copy: what is mailed is a
 * return the person can sign.
 */
final class CondensedPrint
{
    private static final float MODULE = 1.1f;
    static final String TITLE = "T1 " + ReturnFile.TAX_YEAR + " - Income Tax and Benefit Return: 2D barcode print";

    private final ReportPdf pdf;
    private final FormPrinter forms;
    private final PersonInfo person;
    private final T1Printer t1;

    CondensedPrint(ReportPdf pdf, FormPrinter forms, PersonInfo person, T1Printer t1)
    {
        this.pdf = pdf;
        this.forms = forms;
        this.person = person;
        this.t1 = t1;
    }

    void print() throws IOException
    {
        final List<FormPrinter.Row> listing = new ArrayList<>();
        if (person.hasT1())
            for (FormPrinter.Row r : forms.rows(person.t1, person.layout, false))
                if (r.boxed() && "amount".equals(r.field.kind))
                    listing.add(r);

        final List<byte[]> records = person.person == null ? List.of() : person.person.barcodeRecords;
        final List<String> labels = new ArrayList<>();
        final List<byte[]> symbols = new ArrayList<>();
        for (int r = 0; r < records.size(); ++r) {
            final List<byte[]> parts = Pdf417.parts(records.get(r));
            for (int p = 0; p < parts.size(); ++p) {
                symbols.add(parts.get(p));
                labels.add((r == 0 ? "T1 return record" : "Statement record " + r)
                           + (parts.size() > 1 ? ", part " + (p + 1) + " of " + parts.size() : ""));
            }
        }

        int next = 0;
        // The identification page: the symbols carry the figures, this page
        // says whose return it is and where the agency writes back.
        if (person.hasT1() || symbols.isEmpty()) {
            pdf.newPage();
            forms.titleBlock(TITLE);
            if (person.hasT1())
                t1.identification(person.t1, person.layout);
        }
        if (symbols.isEmpty())
            pdf.line("This return has no 2D barcode: a T1 with a valid social insurance number is needed, "
                     + "for a person who did not enter or leave Canada in the year.");
        for (int s = 0; s < symbols.size(); ++s) {
            pdf.newPage();
            forms.titleBlock(TITLE);
            pdf.line("Barcode " + (s + 1) + " of " + symbols.size() + ": " + labels.get(s));
            try {
                pdf.modules(Pdf417.modules(symbols.get(s)), MODULE, MODULE);
            } catch (WriterException e) {
                throw new IOException("a barcode record could not be encoded", e);
            }
            while (next < listing.size() && pdf.fits(1.4f))
                forms.printRow(listing.get(next++));
        }
        while (next < listing.size())
            forms.printRow(listing.get(next++));
        if (person.hasT1())
            t1.certification();
    }
}
