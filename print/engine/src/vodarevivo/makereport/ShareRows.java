package vodarevivo.makereport;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/**
 * Schedule 3's sales of shares and fund units, as its extra block holds
 * them, printed as the agency's Schedule 3 lists them (a T5008 summary): the
 * number, the name of the fund or corporation and class of shares, the
 * proceeds, the adjusted cost base, the outlays and expenses and the gain or
 * loss of each sale. The block is the program's data stream, little-endian:
 * the row count, then per row the quantity, the description (its length in
 * bytes, or all ones for none, then UTF-16), the proceeds, the cost and the
 * outlays; the rows Auto-fill made and the rows' ties to the agency's slips
 * follow and are not printed apart. A row holding a negative amount (an older
 * file's, which the program keeps for the user to correct) counts for
 * nothing in the totals, so it is not printed among the sales either.
 */
final class ShareRows
{
    /** The Schedule 3 field the rows stand above: line 13199, their total. */
    static final String ANCHOR_FIELD = "line13100SharesProceeds";
    static final String HEADING = "Publicly traded shares, mutual fund units and other shares";

    private static final String[] TITLES = {"Number", "Name of fund or corporation and class of shares",
                                            "Proceeds of disposition", "Adjusted cost base", "Outlays and expenses",
                                            "Gain (or loss)"};
    private static final float[] WIDTHS = {46f, 178f, 72f, 72f, 64f, 72f};
    private static final boolean[] RIGHT = {true, false, true, true, true, true};
    /** No file holds more; a count beyond it is a damaged block, which prints no rows. */
    private static final int MAX_ROWS = 10000;

    static final class Row
    {
        double quantity;
        String description = "";
        double proceeds;
        double cost;
        double outlays;

        /** The program counts the row: every number finite, not negative, at most 100,000,000. */
        boolean counted()
        {
            for (double v : new double[] {quantity, proceeds, cost, outlays})
                if (Double.isNaN(v) || v < 0 || v > 100000000.0)
                    return false;
            return true;
        }

        /** To the cent, as the program works each row's gain out. */
        double gain()
        {
            return new java.math.BigDecimal(Double.toString(proceeds - cost - outlays))
                .setScale(2, java.math.RoundingMode.HALF_UP).doubleValue();
        }
    }

    private ShareRows()
    {
    }

    /** Whether the item is a Schedule 3. */
    static boolean isSchedule3(ReturnFile.Item item)
    {
        return item.kind == ReturnFile.KIND_FORM && item.type == TaxFormType.CONST_SCH3;
    }

    /** The item's rows; none for another form, a block without rows or a damaged one. */
    static List<Row> of(ReturnFile.Item item)
    {
        final List<Row> rows = new ArrayList<>();
        if (!isSchedule3(item) || item.extra.length < 4)
            return rows;
        final java.nio.ByteBuffer b = java.nio.ByteBuffer.wrap(item.extra).order(java.nio.ByteOrder.LITTLE_ENDIAN);
        try {
            final int count = b.getInt();
            if (count < 0 || count > MAX_ROWS)
                return rows;
            for (int i = 0; i < count; ++i) {
                final Row r = new Row();
                r.quantity = b.getDouble();
                final int length = b.getInt();
                if (length != -1) {
                    if (length < 0 || length > b.remaining() || length % 2 != 0)
                        return new ArrayList<>();
                    final byte[] text = new byte[length];
                    b.get(text);
                    r.description = new String(text, StandardCharsets.UTF_16LE);
                }
                r.proceeds = b.getDouble();
                r.cost = b.getDouble();
                r.outlays = b.getDouble();
                if (r.counted())
                    rows.add(r);
            }
        } catch (java.nio.BufferUnderflowException e) {
            return new ArrayList<>();
        }
        return rows;
    }

    /** The person's Schedule 3, or null. */
    static ReturnFile.Item schedule3Of(ReturnFile.Person person)
    {
        if (person == null)
            return null;
        for (ReturnFile.Item item : person.items)
            if (isSchedule3(item))
                return item;
        return null;
    }

    /** The rows as a table with its column titles. */
    static void print(ReportPdf pdf, List<Row> rows) throws IOException
    {
        pdf.tableRow(TITLES, WIDTHS, RIGHT, true);
        for (Row r : rows) {
            final String number = Amounts.format(r.quantity, 4, false);
            final String[] cells = {"0".equals(number) ? "" : number, r.description.trim(), money(r.proceeds),
                                    money(r.cost), money(r.outlays), Amounts.format(r.gain(), 2, true)};
            pdf.tableRow(cells, WIDTHS, RIGHT, false);
        }
        pdf.skip(0.4f);
    }

    private static String money(double amount)
    {
        return amount == 0.0 ? "" : Amounts.format(amount, 2, true);
    }
}
