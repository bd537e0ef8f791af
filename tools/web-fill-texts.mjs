// Writes the windows' texts (web/design/texts.js) into the page's HTML: each control's text into
// the element of its id, a box's as its value, and the windows' titles, so that the first paint
// shows the windows whole, before any script has run. Fails when a text has no element, or a
// caption, box, button or title no text.
// Usage: node tools/web-fill-texts.mjs INPUT_HTML OUTPUT_HTML
import { readFileSync, writeFileSync } from 'node:fs';

const [input, output] = process.argv.slice(2);
// Read as a module whatever the nearest package.json says of .js files.
const source = readFileSync(new URL('../web/design/texts.js', import.meta.url), 'utf8');
const { default: design } = await import(`data:text/javascript,${encodeURIComponent(source)}`);

const texts = {
    ...design.mainWindow.texts,
    ...design.attackWindow.texts,
    'attackWindow-title': design.attackWindow.title,
    'Message-title': design.messages.title,
};
const escape = (text) => text.replace(/[&<>"]/g, (c) => `&#${c.charCodeAt(0)};`);
const unused = new Set(Object.keys(texts));

const html = readFileSync(input, 'utf8')
    .replace(/<title>[^<]*<\/title>/, `<title>${escape(design.mainWindow.title)}</title>`)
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
// The other way round: every caption, box, button and title has a text, so that a control
// renamed in the windows cannot leave its element empty.
const textless = [];
for (const [, tag, id, rest, content] of html.matchAll(
    /<(\w+) id="([^"]+)"([^>]*)>(?:([^<]*)<\/\1>)?/g,
)) {
    const classes = rest.match(/\bclass="([^"]*)"/)?.[1].split(' ') ?? [];
    if (!classes.some((name) => ['caption', 'box', 'button', 'title'].includes(name))) continue;
    if (tag === 'input' ? !/\bvalue="/.test(rest) : !content?.trim()) textless.push(id);
}
if (unused.size > 0) console.error(`${input}: no empty element for ${[...unused].join(', ')}`);
if (textless.length > 0) console.error(`${input}: no text for ${textless.join(', ')}`);
if (unused.size > 0 || textless.length > 0) process.exit(1);
writeFileSync(output, html);
