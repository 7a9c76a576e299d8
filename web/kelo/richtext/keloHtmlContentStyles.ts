import { css } from 'lit';

/** The look of formatted content, the same in the editor and in static renderings of it. */
export const keloHtmlContentStyles = css`
  .kelo-html_content {
    color: var(--kelo-text);
    line-height: 1.45;
    overflow-wrap: break-word;
    word-break: normal;
  }
  .kelo-html_content > :first-child {
    margin-top: 0;
  }
  .kelo-html_content > :last-child {
    margin-bottom: 0;
  }
  .kelo-html_content p {
    margin: 0 0 0.35em;
  }
  .kelo-html_content h1 {
    font-size: 1.6em;
    margin: 0.4em 0 0.3em;
    font-weight: 600;
  }
  .kelo-html_content h2 {
    font-size: 1.3em;
    margin: 0.4em 0 0.3em;
    font-weight: 600;
  }
  .kelo-html_content ul,
  .kelo-html_content ol {
    margin: 0 0 0.35em;
    padding-left: 1.6em;
  }
  .kelo-html_content li > p {
    margin: 0;
  }
  .kelo-html_content blockquote {
    margin: 0 0 0.35em;
    padding-left: 0.75em;
    border-left: 3px solid var(--kelo-controlBorder);
    color: var(--kelo-textSecondary);
  }
  .kelo-html_content pre {
    margin: 0 0 0.35em;
    padding: 0.4em 0.6em;
    background: var(--kelo-controlBackgroundAlt2);
    border-radius: 4px;
    white-space: pre-wrap;
  }
  .kelo-html_content code {
    font-family: 'Consolas', 'Monaco', monospace;
    font-size: 0.92em;
  }
  .kelo-html_content a {
    color: var(--kelo-info, #2563eb);
  }
  .kelo-html_content img {
    max-width: 100%;
  }
  .kelo-html_content hr {
    border: none;
    border-top: 1px solid var(--kelo-controlBorder);
  }
`;
