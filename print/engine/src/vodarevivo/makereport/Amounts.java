package vodarevivo.makereport;

import java.math.BigDecimal;
import java.math.RoundingMode;
import java.text.DecimalFormat;
import java.text.DecimalFormatSymbols;
import java.util.Locale;

/** How a printed value reads: amounts to the cent with thousands separators, other numbers to their own decimals. */
final class Amounts
{
    /** Numbers that are not money (rates, shares, counts) print with at most this many decimals. */
    private static final int NUMBER_DECIMALS = 2;
    private static final int MAX_DECIMALS = 8;

    // One format a run for each pattern (0 to MAX_DECIMALS decimals, fixed or
    // trailing zeros dropped), made at its first use: making one parses its
    // pattern and copies the locale's symbols, which cost more than the
    // formatting itself at every amount of every job. A format keeps its
    // working state between calls, so each is used under its own lock.
    private static final DecimalFormat[] formats = new DecimalFormat[2 * (MAX_DECIMALS + 1)];

    private Amounts()
    {
    }

    /** The printed text of a field's value, or "" when the field is empty (nothing to print). */
    static String shown(Layouts.Field field, Object value)
    {
        if (value == null)
            return "";
        if (value instanceof Double) {
            final double d = (Double) value;
            if (d == 0.0 || Double.isNaN(d) || Double.isInfinite(d))
                return "";
            final boolean money = field == null || field.format.isEmpty() || "money".equals(field.format);
            // A rate keeps its trailing zeros (18.30), as the window shows it.
            final boolean fixed = "rate".equals(field.format);
            return money ? format(d, 2, true) : format(d, Math.min(field.decimals, NUMBER_DECIMALS), fixed);
        }
        if (value instanceof Integer) {
            final int i = (Integer) value;
            if (field == null)
                return i == 0 ? "" : Integer.toString(i);
            if ("bool".equals(field.kind))
                return i != 0 ? "Yes" : "";
            // A list left at its start value was never answered: it says
            // nothing, whatever the start value's text would read.
            if (i == field.start)
                return "";
            if (!field.choices.isEmpty())
                return field.choices.getOrDefault(i, Integer.toString(i));
            return Integer.toString(i);
        }
        return value.toString().trim();
    }

    /** Half away from zero, as the program rounds; fixed decimals or trailing zeros dropped. */
    static String format(double amount, int decimals, boolean fixed)
    {
        decimals = Math.max(0, Math.min(decimals, MAX_DECIMALS));
        final BigDecimal rounded = new BigDecimal(Double.toString(amount)).setScale(decimals, RoundingMode.HALF_UP);
        final DecimalFormat f = formatOf(decimals, fixed);
        final String text;
        synchronized (f) {
            text = f.format(rounded);
        }
        return text.equals("-0.00") || text.equals("-0") ? text.substring(1) : text;
    }

    private static DecimalFormat formatOf(int decimals, boolean fixed)
    {
        final int slot = 2 * decimals + (fixed ? 1 : 0);
        synchronized (formats) {
            if (formats[slot] == null) {
                final StringBuilder pattern = new StringBuilder("#,##0");
                if (decimals > 0) {
                    pattern.append('.');
                    for (int i = 0; i < decimals; ++i)
                        pattern.append(fixed ? '0' : '#');
                }
                final DecimalFormat f = new DecimalFormat(pattern.toString(), DecimalFormatSymbols.getInstance(Locale.CANADA));
                f.setRoundingMode(RoundingMode.HALF_UP);
                formats[slot] = f;
            }
            return formats[slot];
        }
    }
}
