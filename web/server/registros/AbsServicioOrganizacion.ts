import { ServicioRest } from '../rest/ServicioRest';

/**
 * Base of the organisation service's client. The application's subclass supplies `ROOT`, sends the calls
 * through its REST layer and holds the endpoints, in this order: organisation configuration; work centres;
 * departments; work types; profiles with their rate history; department delegates; groups; clients (all,
 * visible, assigned); dependencies and disabling of work centres, departments and profiles.
 */
export class AbsServicioOrganizacion extends ServicioRest {}
