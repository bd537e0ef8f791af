// Writes the windows' texts (web/design/texts.js) into the page's HTML: each control's text into
// the element of its id, a box's as its value, and the windows' titles, so that the first paint
// shows the windows whole, before any script has run.
// Usage: node tools/web-fill-texts.mjs INPUT_HTML OUTPUT_HTML
import { readFileSync, writeFileSync } from 'node:fs';

const [input, output] = process.argv.slice(2);
// Read as a module whatever the nearest package.json says of .js files.
const source = readFileSync(new URL('../web/design/texts.js', import.meta.url), 'utf8');
const { default: design } = await import(`data:text/javascript,${encodeURIComponent(source)}`);

const texts = {
    ...design.Form1.texts,
    ...design.Form2.texts,
    'Form2-title': design.Form2.title,
    'Message-title': design.messages.title,
};
const escape = (text) => text.replace(/[&<>"]/g, (c) => `&#${c.charCodeAt(0)};`);
const unused = new Set(Object.keys(texts));

const html = readFileSync(input, 'utf8')
    .replace(/<title>[^<]*<\/title>/, `<title>${escape(design.Form1.title)}</title>`)
    // A box: <input id="X" ...> gets value="...".
    .replace(/<input id="([^"]+)"/g, (tag, id) => {
        if (!(id in texts)) return tag;
        unused.delete(id);
        return `${tag} value="${escape(texts[id])}"`;
    })
    // Any other element with an id and nothing inside: <tag id="X" ...></tag>.
    .replace(/<(\w+) id="([^"]+)"([^>]*)><\/\1>/g, (element, tag, id, rest) => {
        if (!(id in texts)) return element;
        unused.delete(id);
        return `<${tag} id="${id}"${rest}>${escape(texts[id])}</${tag}>`;
    });
if (unused.size > 0) {
    console.error(`${input}: no empty element for ${[...unused].join(', ')}`);
    process.exit(1);
}
writeFileSync(output, html);
