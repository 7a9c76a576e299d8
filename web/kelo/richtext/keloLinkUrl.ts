/** The schemes a link of formatted text may point to: anything else (script, data, files) is dropped. */
const LINK_SCHEMES = new Set(['http:', 'https:', 'mailto:']);
/** Images may come from the web or be embedded pictures; nothing else is fetched or run. */
const IMAGE_SCHEMES = new Set(['http:', 'https:']);
const EMBEDDED_IMAGE = /^data:image\/(png|jpeg|gif|webp|bmp);/i;

function schemeOf(address: string): string | undefined {
  try {
    // No base: a relative address names nothing outside the program and is refused.
    return new URL(address.trim()).protocol.toLowerCase();
  } catch {
    return undefined;
  }
}

/** Whether a link address is absolute http, https or mailto. */
export function isAllowedLinkUrl(address: unknown): address is string {
  if (typeof address !== 'string') return false;
  const scheme = schemeOf(address);
  return scheme !== undefined && LINK_SCHEMES.has(scheme);
}

/** Whether an image source is absolute http or https, or an embedded raster picture. */
export function isAllowedImageUrl(source: unknown): source is string {
  if (typeof source !== 'string') return false;
  if (EMBEDDED_IMAGE.test(source.trim())) return true;
  const scheme = schemeOf(source);
  return scheme !== undefined && IMAGE_SCHEMES.has(scheme);
}
