package vodarevivo.makereport;

import java.util.HashSet;
import java.util.Set;

/**
 * What the person's provincial tax form says its calculation left out: the
 * lines it does not compute, printed "not computed" rather than as a credit
 * worked out to nothing, and the note the return prints beside line 42800
 * (what is left out and what it means for the refund). The form keeps them
 * in two text fields: "notComputedLines", a line each "field name: reason",
 * and "notComputedNote".
 */
final class LeftOutLines
{
    static final String LINES_FIELD = "notComputedLines";
    static final String NOTE_FIELD = "notComputedNote";
    static final String NOT_COMPUTED = "not computed";
    /** The line the note is printed beside: the provincial or territorial tax. */
    static final String NOTE_LINE = "42800";

    private LeftOutLines()
    {
    }

    /** The names of the item's fields its calculation does not compute; empty for a form that keeps no list. */
    static Set<String> fieldsOf(ReturnFile.Item item, Layouts.Layout layout)
    {
        final Set<String> names = new HashSet<>();
        final String list = textOf(item, layout, LINES_FIELD);
        for (String line : list.split("\n")) {
            final int colon = line.indexOf(": ");
            if (colon > 0)
                names.add(line.substring(0, colon));
        }
        return names;
    }

    /** The note beside line 42800, from the first form of the person that holds one; "" when none does. */
    static String noteOf(ReturnFile.Person person, Layouts layouts)
    {
        if (person == null)
            return "";
        for (ReturnFile.Item item : person.items) {
            if (item.kind != ReturnFile.KIND_FORM)
                continue;
            final String note = textOf(item, layouts.find(item.kind, item.type), NOTE_FIELD);
            if (!note.isEmpty())
                return note;
        }
        return "";
    }

    private static String textOf(ReturnFile.Item item, Layouts.Layout layout, String name)
    {
        final Layouts.Field f = layout == null ? null : layout.named(name);
        final Object value = f == null ? null : item.values.get(f.id);
        return value instanceof String ? ((String) value).trim() : "";
    }
}
