package vodarevivo.makereport;

/**
 * Why a person's return has no 2D barcode, in the words the condensed print
 * gives: the first of the conditions the archive builder checks that the
 * person's T1 does not meet, in the builder's order (a T1; a S.I.N.; a
 * S.I.N. that passes its check digit and does not begin with 0; no entry
 * into or departure from Canada in the year). The builder itself runs in
 * the program when the return is saved; the print only reads its result,
 * so the reason is read again here from the same T1 fields.
 */
final class BarcodeEligibility
{
    private BarcodeEligibility()
    {
    }

    /** The condition the person's T1 does not meet; empty when none is found. */
    static String reason(PersonInfo person)
    {
        if (!person.hasT1())
            return "the return has no T1";
        final String sin = person.sin().replace(" ", "").replace("-", "");
        if (sin.isEmpty() || sin.chars().allMatch(c -> c == '0'))
            return "the T1 has no social insurance number";
        if (!passesCheckDigit(sin))
            return "the social insurance number on the T1 is not valid (nine digits whose last is the check digit)";
        // The agency issues no number beginning with 0 to a person; its own
        // EFILE exclusions list "the taxpayer's social insurance number
        // begins with 0" among the returns it does not take electronically
        // (CRA, "EFILE On-Line: Exclusions", www.efile.cra.gc.ca/eol-exclusions-e.html).
        if (sin.charAt(0) == '0')
            return "the social insurance number on the T1 begins with 0, and the agency issues no number beginning "
                + "with 0 to a person";
        final String year = Integer.toString(ReturnFile.TAX_YEAR);
        if (person.text("EntryDate").startsWith(year))
            return "the T1 gives a date of entry into Canada in " + year;
        if (person.text("DepartureDate").startsWith(year))
            return "the T1 gives a date of departure from Canada in " + year;
        return "";
    }

    /** Nine digits whose ninth is the check digit of the first eight (the Luhn rule). */
    static boolean passesCheckDigit(String sin)
    {
        if (sin.length() != 9 || !sin.chars().allMatch(Character::isDigit))
            return false;
        int sum = 0;
        for (int i = 0; i < 9; ++i) {
            int d = sin.charAt(i) - '0';
            if (i % 2 == 1) {
                d *= 2;
                if (d > 9)
                    d -= 9;
            }
            sum += d;
        }
        return sum % 10 == 0;
    }
}
